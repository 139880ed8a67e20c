/*
 * Keeps one car instance in step with the look it shows. Changes to skin, colours, decal, roof
 * item or avatar mark the car's requests as changed and ask for a counted frame. FrameStep either
 * counts such a frame down or, when none is left, runs the pending shadow and thruster fixes.
 */
#include "game/previews/CarRenderData.h"

#include "game/models/application/CarData.h"
#include "game/models/application/UserAvatar.h"
#include "game/race/effects/DynamicShadow.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/ParticleSystem.h"

#include <algorithm>

using Montaro::Models::Application::CarGraphics;

std::string CarRenderData::ContainerName() const
{
    // A null car still gets a name: with two requests it reads "0. Unnamed (Count: 2)".
    const int id = CarData ? CarData->CarID : 0;
    const std::string name = CarData && !CarData->Name.empty() ? CarData->Name : "Unnamed";
    return std::to_string(id) + ". " + name + " (Count: " + std::to_string(RenderSettings.size()) + ")";
}

void CarRenderData::MarkChanged()
{
    for (auto& settings : RenderSettings)
        settings->DataChanged = true;
}

void CarRenderData::WaitAtLeast(int frames)
{
    // Takes the larger count, so several changes in one frame do not add up: 1 pending and 1 asked
    // for stay 1.
    _waitForFrames = std::max(_waitForFrames, frames);
}

void CarRenderData::Subscribe()
{
    if (!CarData || !CarData->Graphics)
        return;
    // The handlers below hold a plain this pointer, so this object must stay at its address while
    // subscribed.
    CarGraphics& graphics = *CarData->Graphics;
    // A new skin is a new model: its own blob shadow and thrusters need the fixes again.
    _subscriptions[0] = graphics.OnSkinIDChanged.SubscribeScoped(
        [this](int)
        {
            _disableShadow = true;
            _fixParticles = true;
            MarkChanged();
            WaitAtLeast(1);
        });
    _subscriptions[1] = graphics.OnColorChanged.SubscribeScoped(
        [this](int slot, int)
        {
            // Only the thrusters' colour slot asks for another particle run; the other slots just
            // need a new picture.
            if (slot == CarGraphics::ThrustersColorID)
                _fixParticles = true;
            MarkChanged();
            WaitAtLeast(1);
        });
    const auto changed = [this]
    {
        MarkChanged();
        WaitAtLeast(1);
    };
    if (graphics.Decal)
        _subscriptions[2] = graphics.Decal->OnChanged.SubscribeScoped(changed);
    if (graphics.RoofItem)
        _subscriptions[3] = graphics.RoofItem->OnChanged.SubscribeScoped(changed);
    if (UserAvatar)
    {
        // Only the racing-number decal shows the avatar.
        _subscriptions[4] = UserAvatar->OnAnyChange.SubscribeScoped(
            [this, changed]
            {
                // Looked up when the event fires, as the decal may have changed since subscribing.
                if (CarData && CarData->Graphics && CarData->Graphics->Decal &&
                    CarData->Graphics->Decal->ID() == 1)
                    changed();
            });
    }
}

void CarRenderData::Unsubscribe()
{
    for (auto& subscription : _subscriptions)
        subscription.Reset();
}

void CarRenderData::FrameStep()
{
    if (_waitForFrames > 0)
    {
        --_waitForFrames;
        return;
    }
    Runtime::GameObject* container = Container.Get();
    if (!container)
        return;
    if (_disableShadow)
    {
        // Cleared only once a container has been found, so a fix stays pending without one.
        _disableShadow = false;
        // The stage draws one shadow under every car; the model's own would double it.
        if (auto* shadow = container->GetComponentInChildren<DynamicShadow>(true))
        {
            if (Runtime::Transform* blob = shadow->shadowObjectTransform.Get())
                blob->GetGameObject().SetActive(false);
            shadow->SetEnabled(false);
        }
    }
    if (_fixParticles)
    {
        _fixParticles = false;
        // Thrusters start from nothing; a second of play gives the picture a running flame.
        for (auto* particles : container->GetComponentsInChildren<Runtime::ParticleSystem>(true))
            particles->Simulate(1.0f, true);
        // Makes CanRender false for the rest of this frame; the next step counts it down again.
        WaitAtLeast(1);
    }
}
