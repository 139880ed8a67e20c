#pragma once

#include "game/core/architecture/SingletonComponent.h"
#include "game/core/common/Version.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/core/Routine.h"
#include "runtime/platform/PlayerPrefs.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Hollowpine::Core::Common
{

// The application object: lives for the whole run (placed in the first scene, kept across loads),
// holds the registry of run-long objects under string keys, and checks the stored application version
// once per launch, ending in OnAppInitialized. T is the concrete application class.
template <class T> class App : public Architecture::SingletonComponent<T>
{
public:
    static constexpr size_t ExpectedStorageSize = 32;
    static constexpr const char* APP_VERSION_KEY = "APP_VERSION";

    // Set on the scene object; enables the step log lines.
    bool DEBUG = false;

    // Raised once per launch after the version check; sender = the application object.
    Runtime::Event<T&> OnAppInitialized;

    // Adds obj under key. A key already present is refused (std::invalid_argument): callers that
    // replace a value Detach first.
    template <class V> void Attach(const std::string& key, std::shared_ptr<V> obj)
    {
        if (!_storage.emplace(key, std::any(std::move(obj))).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }

    void Detach(const std::string& key) { _storage.erase(key); }

    // The value under key, or none when the key is absent or holds none. A value attached as another
    // type is a programming error (std::bad_any_cast).
    template <class V> std::shared_ptr<V> Get(const std::string& key) const
    {
        auto it = _storage.find(key);
        if (it == _storage.end())
            return nullptr;
        return std::any_cast<const std::shared_ptr<V>&>(it->second);
    }

    bool Contains(const std::string& key) const { return _storage.count(key) != 0; }

    // The running application's version.
    virtual const Version& AppVersion() = 0;

protected:
    // The start step.
    void Awake() override
    {
        _storage.reserve(ExpectedStorageSize);
        Architecture::SingletonComponent<T>::Awake();
        if (!this->IsInstance())
            return; // a second copy stays an inert object of its scene
        this->DontDestroyOnLoad();
    }

    // When the scene starts: the version check.
    void Start() override
    {
        if (!this->IsInstance())
            return; // the version check is the application object's, once per run
        if (DEBUG)
            Runtime::Log::Info("App.Start()");
        CheckVersion();
    }

    // Where a newer release would migrate stored data; calls onCompleted one frame later.
    virtual Runtime::Routine AppVersionChanged(std::optional<Version> previous, Version actual,
                                               std::function<void()> onCompleted)
    {
        if (DEBUG)
            Runtime::Log::Info(
                "App.AppVersionChanged(previous=" + (previous ? previous->ToString() : std::string()) +
                ", actual=" + actual.ToString() + ")");
        co_await Runtime::NextFrame();
        onCompleted();
    }

    virtual void AppInitialized()
    {
        if (DEBUG)
            Runtime::Log::Info("App.AppInitialized()");
        OnAppInitialized.Raise(static_cast<T&>(*this));
    }

private:
    void CheckVersion()
    {
        if (DEBUG)
            Runtime::Log::Info("App.CheckVersion()");
        Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
        if (prefs.HasKey(APP_VERSION_KEY))
        {
            // A stored text that is not a version counts as a changed version.
            const std::optional<Version> stored = Version::TryParse(prefs.GetString(APP_VERSION_KEY));
            const Version& actual = AppVersion();
            if (!stored || !(*stored == actual))
            {
                this->StartRoutine(AppVersionChanged(stored, actual, [this] { VersionChecked(); }));
                return;
            }
        }
        VersionChecked();
    }

    void VersionChecked()
    {
        if (DEBUG)
            Runtime::Log::Info("App.VersionChecked()");
        Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
        prefs.SetString(APP_VERSION_KEY, AppVersion().ToString());
        prefs.Save();
        AppInitialized();
    }

    std::unordered_map<std::string, std::any> _storage;
};

} // namespace Hollowpine::Core::Common
