#pragma once

#include "game/startup/LoadScene.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <string>

// The consent gate: sends the player to the consent scene until consent has been given once.
class GDPR : public Runtime::Component
{
public:
    // Stored-preferences key of the consent flag, an integer; consent is given when it is above 0.
    std::string _key = "GDPR";
    Runtime::Ref<::LoadScene> _GDPRScene;
    Runtime::Ref<::LoadScene> _otherScene;
    bool _loadSceneOnStart = false;

    // The other scene when consent is given, else the consent scene.
    void LoadScene();
    bool IsAccepted() const;
    // Stores 1 under _key (and saves the preferences).
    void Accept();

protected:
    void Start() override;
};
