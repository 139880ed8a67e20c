#pragma once

#include "game/core/architecture/TypeName.h"
#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneManager.h"

namespace Hollowpine::Core::Architecture
{

// A scene component of which one instance is registered per T (T is the concrete class) and engine.
// Instance finds or creates it on demand in the current engine, until the instance was destroyed or
// that engine started quitting; after that it answers none, so late callers during shutdown do not
// resurrect it. A new instance being created (its start step) clears that state again, and a new
// engine starts with none of it. With no engine there is no world to hold one: it answers none.
template <class T> class SingletonComponent : public Runtime::Component
{
public:
    static T* Instance()
    {
        Slot* slot = CurrentSlot();
        if (!slot)
            return nullptr;
        if (Runtime::Component* registered = slot->instance.Get())
            return static_cast<T*>(registered);
        if (slot->isQuit)
            return nullptr;
        if (T* found = Runtime::SceneManager::FindObjectOfType<T>())
        {
            slot->instance = Runtime::Ref<Runtime::Component>(found);
            return found;
        }
        T& created = Runtime::CreateGameObject(ShortTypeName<T>()).template AddComponent<T>();
        // Its start step may be held back by an open build batch.
        slot->instance = Runtime::Ref<Runtime::Component>(&created);
        return &created;
    }

    static bool IsCreated()
    {
        const Runtime::Engine* engine = Runtime::Engine::Current();
        const Slot* slot = engine ? engine->FindState<Slot>() : nullptr;
        return slot && slot->instance;
    }

    // Marks the instance's object to survive scene loads.
    void DontDestroyOnLoad() { Runtime::SceneManager::DontDestroyOnLoad(GetGameObject()); }

protected:
    // False for a second copy; derived start steps then do nothing further.
    bool IsInstance() const
    {
        const Slot* slot = CurrentSlot();
        return slot && slot->instance.Get() == this;
    }

    // The start step: a second copy is neither registered nor destroyed. An instance that Instance()
    // found or created before its start step ran is this one, and goes on.
    void Awake() override
    {
        Slot* slot = CurrentSlot();
        if (!slot || (slot->instance && !IsInstance()))
            return;
        slot->isQuit = false;
        slot->instance = Runtime::Ref<Runtime::Component>(static_cast<Runtime::Component*>(this));
        slot->quitting =
            Runtime::Engine::Current()->Quitting().SubscribeScoped([slot] { slot->isQuit = true; });
    }

    // The teardown step.
    void OnDestroy() override
    {
        Slot* slot = CurrentSlot();
        if (!slot || slot->instance.Get() != this)
            return;
        slot->isQuit = true;
        slot->instance.Reset();
        slot->quitting.Reset();
    }

private:
    // Kept by each engine, so one engine's quitting or teardown never leaks into the next.
    struct Slot
    {
        Runtime::Ref<Runtime::Component> instance;
        bool isQuit = false;
        Runtime::ScopedSubscription quitting;
    };
    static Slot* CurrentSlot()
    {
        Runtime::Engine* engine = Runtime::Engine::Current();
        return engine ? &engine->State<Slot>() : nullptr;
    }
};

} // namespace Hollowpine::Core::Architecture
