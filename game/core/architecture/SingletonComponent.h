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

// A scene component of which one instance is registered per T (T is the concrete class). Instance
// finds or creates it on demand, until the instance was destroyed or the application started
// quitting; after that it answers none, so late callers during shutdown do not resurrect it. A new
// instance being created (its start step) clears that state again.
template <class T> class SingletonComponent : public Runtime::Component
{
public:
    static T* Instance()
    {
        if (Runtime::Component* registered = _instance.Get())
            return static_cast<T*>(registered);
        if (_isQuit)
            return nullptr;
        if (T* found = Runtime::SceneManager::FindObjectOfType<T>())
        {
            _instance = Runtime::Ref<Runtime::Component>(found);
            return found;
        }
        T& created = Runtime::CreateGameObject(ShortTypeName<T>()).template AddComponent<T>();
        // Its start step may be held back by an open build batch.
        _instance = Runtime::Ref<Runtime::Component>(&created);
        return &created;
    }

    static bool IsCreated() { return static_cast<bool>(_instance); }

    // Marks the instance's object to survive scene loads.
    void DontDestroyOnLoad() { Runtime::SceneManager::DontDestroyOnLoad(GetGameObject()); }

protected:
    // False for a second copy; derived start steps then do nothing further.
    bool IsInstance() const { return _instance.Get() == this; }

    // The start step: a second copy is neither registered nor destroyed. An instance that Instance()
    // found or created before its start step ran is this one, and goes on.
    void Awake() override
    {
        if (_instance && !IsInstance())
            return;
        _isQuit = false;
        _instance = Runtime::Ref<Runtime::Component>(static_cast<Runtime::Component*>(this));
        if (Runtime::Engine* engine = Runtime::Engine::Current())
            _quitting = engine->Quitting().SubscribeScoped([] { _isQuit = true; });
    }

    // The teardown step.
    void OnDestroy() override
    {
        if (_instance.Get() != this)
            return;
        _isQuit = true;
        _instance.Reset();
        _quitting.Reset();
    }

private:
    inline static Runtime::Ref<Runtime::Component> _instance;
    inline static bool _isQuit = false;
    inline static Runtime::ScopedSubscription _quitting;
};

} // namespace Hollowpine::Core::Architecture
