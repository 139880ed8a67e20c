/*
 * Picks the next scene from an integer flag in the stored preferences, on Start or when LoadScene
 * is called from outside; Accept writes that flag but loads nothing itself.
 */
#include "game/startup/GDPR.h"

#include "game/startup/LoadScene.h"
#include "runtime/core/Log.h"
#include "runtime/platform/PlayerPrefs.h"

void GDPR::LoadScene()
{
    const Runtime::Ref<::LoadScene>& next = IsAccepted() ? _otherScene : _GDPRScene;
    if (next)
        next->Load();
    else
        Runtime::Log::Error("GDPR: no scene to continue with");
}

bool GDPR::IsAccepted() const
{
    const Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
    // A missing key and a stored 0 both count as no consent.
    return prefs.HasKey(_key) && prefs.GetInt(_key) > 0;
}

void GDPR::Accept()
{
    Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
    prefs.SetInt(_key, 1);
    // Consent given once must survive a crash right after it.
    if (Runtime::Result<void> saved = prefs.Save(); !saved)
        Runtime::Log::Error("The consent could not be stored: " + saved.Error());
}

void GDPR::Start()
{
    if (_loadSceneOnStart)
        LoadScene();
}
