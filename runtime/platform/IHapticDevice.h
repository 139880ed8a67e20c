#pragma once

#include <algorithm>
#include <cmath>
#include <memory>

namespace Runtime
{

enum class HapticKind
{
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

// Something that can vibrate (a game-pad's rumble). The platform plugs its device in.
class IHapticDevice
{
public:
    virtual ~IHapticDevice() = default;
    virtual bool CanVibrate() const = 0;
    virtual void Play(HapticKind kind) = 0;
};

class NullHapticDevice final : public IHapticDevice
{
public:
    bool CanVibrate() const override { return false; }
    void Play(HapticKind) override {}
};

// The haptic facility: the device, the global on/off switch and the strength (0..1) devices scale
// their patterns by. Main thread only.
class Haptics
{
public:
    static IHapticDevice& Device() { return *DeviceSlot(); }
    // Null puts the silent device back.
    static void SetDevice(std::shared_ptr<IHapticDevice> device)
    {
        DeviceSlot() = device ? std::move(device) : std::make_shared<NullHapticDevice>();
    }
    static bool Enabled() { return EnabledSlot(); }
    static void SetEnabled(bool enabled) { EnabledSlot() = enabled; }
    static float Strength() { return StrengthSlot(); }
    // Clamped to 0..1; a NaN counts as full strength.
    static void SetStrength(float strength)
    {
        StrengthSlot() = std::isnan(strength) ? 1.0f : std::clamp(strength, 0.0f, 1.0f);
    }
    // Plays only while the switch is on and the strength is above zero.
    static void Play(HapticKind kind)
    {
        if (Enabled() && Strength() > 0.0f)
            Device().Play(kind);
    }

private:
    static std::shared_ptr<IHapticDevice>& DeviceSlot()
    {
        static std::shared_ptr<IHapticDevice> device = std::make_shared<NullHapticDevice>();
        return device;
    }
    static bool& EnabledSlot()
    {
        static bool enabled = true;
        return enabled;
    }
    static float& StrengthSlot()
    {
        static float strength = 1.0f;
        return strength;
    }
};

} // namespace Runtime
