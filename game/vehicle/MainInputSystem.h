#pragma once

#include "runtime/input/InputActionAsset.h"
#include "runtime/platform/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The car's action set "MainInputSystem": one map "Gameplay" with "Acceleration" and "Steer" (axes,
// -1..1) and "Boost" (button), built from its JSON description. Construction throws
// std::runtime_error when the description is missing or broken.
class MainInputSystem
{
public:
    // Receives the Gameplay actions' Started, Performed and Canceled events.
    class IGameplayActions
    {
    public:
        virtual ~IGameplayActions() = default;
        virtual void OnAcceleration(const Runtime::InputAction::CallbackContext& context) = 0;
        virtual void OnSteer(const Runtime::InputAction::CallbackContext& context) = 0;
        virtual void OnBoost(const Runtime::InputAction::CallbackContext& context) = 0;
    };

    class GameplayActions
    {
    public:
        explicit GameplayActions(MainInputSystem& wrapper);
        GameplayActions(const GameplayActions&) = delete;
        GameplayActions& operator=(const GameplayActions&) = delete;

        Runtime::InputAction& Acceleration() const { return *_acceleration; }
        Runtime::InputAction& Steer() const { return *_steer; }
        Runtime::InputAction& Boost() const { return *_boost; }
        Runtime::InputActionMap& Get() const { return *_map; }
        void Enable() { _map->Enable(); }
        void Disable() { _map->Disable(); }
        bool Enabled() const { return _map->Enabled(); }

        // A receiver is added once; removing one that is not there does nothing.
        void AddCallbacks(IGameplayActions* instance);
        void RemoveCallbacks(IGameplayActions* instance);
        // Replaces every receiver by this one (none clears them).
        void SetCallbacks(IGameplayActions* instance);

    private:
        struct Receiver
        {
            IGameplayActions* Instance;
            std::vector<Runtime::EventHandle> Handles;
        };
        void Unregister(Receiver& receiver);

        Runtime::InputActionMap* _map;
        Runtime::InputAction* _acceleration;
        Runtime::InputAction* _steer;
        Runtime::InputAction* _boost;
        std::vector<Receiver> _receivers;
    };

    MainInputSystem();
    ~MainInputSystem();
    MainInputSystem(const MainInputSystem&) = delete;
    MainInputSystem& operator=(const MainInputSystem&) = delete;

    // The JSON description the set is built from, as the input-action editor writes it; a resource
    // packed with the game. No control schemes, so every device binds.
    static constexpr const char* DescriptionFile = "input/MainInputSystem.json";
    static Runtime::Result<std::string> ReadDescription();

    Runtime::InputActionAsset& Asset() const { return *_asset; }
    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }
    bool Enabled() const { return _asset->Enabled(); }

    const std::optional<std::string>& BindingMask() const { return _asset->BindingMask(); }
    void SetBindingMask(std::optional<std::string> group) { _asset->SetBindingMask(std::move(group)); }
    const std::optional<std::vector<std::weak_ptr<Runtime::InputDevice>>>& Devices() const
    {
        return _asset->DeviceList();
    }
    void SetDevices(std::optional<std::vector<std::weak_ptr<Runtime::InputDevice>>> devices)
    {
        _asset->SetDevices(std::move(devices));
    }
    const std::vector<Runtime::InputControlScheme>& ControlSchemes() const
    {
        return _asset->ControlSchemes();
    }
    std::vector<Runtime::InputBinding> Bindings() const { return _asset->Bindings(); }
    Runtime::InputAction* FindAction(std::string_view nameOrPath) const
    {
        return _asset->FindAction(nameOrPath);
    }

private:
    std::unique_ptr<Runtime::InputActionAsset> _asset;

public:
    GameplayActions Gameplay;
};
