#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Runtime
{

class Scene;
class Transform;

namespace detail
{
class World;
}

// A scene object: name, tag, layer, active flag, a Transform and components. Owned by its Scene;
// create one with Scene::CreateGameObject and end it with Destroy.
class GameObject final : public Object
{
    struct PassKey
    {
    };

public:
    GameObject(PassKey, Scene& scene, std::string name);
    ~GameObject() override;

    // Constructs the component; Awake and OnEnable follow at once if the object is active (or when
    // the open build batch is flushed).
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        added._phases = PhasesOf<T>();
        if constexpr (requires { T::VisualOnly; })
            if (T::VisualOnly && !VisualsUpdate())
                added._phases = 0;
        Attach(std::move(component));
        return added;
    }

    template <class T> T* GetComponent() const
    {
        for (const auto& component : _components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroyed)
                return found;
        }
        return nullptr;
    }
    template <class T> bool TryGetComponent(T*& out) const
    {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }
    // Searches this object, then its descendants depth first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T> T* GetComponentInParent() const;

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    // Layers are 0..31; others are refused with an error.
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return _destroyPending; }

    size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(size_t index) const { return *_components[index]; }

    // For the physics system: calls the hook on every component of this object that is not destroyed.
    void SendCollisionEnter(const Collision& collision);
    void SendCollisionStay(const Collision& collision);
    void SendCollisionExit(const Collision& collision);
    void SendTriggerEnter(Collider& other);
    void SendTriggerStay(Collider& other);
    void SendTriggerExit(Collider& other);

    // First active object with this name ("a/b" walks children) in any loaded scene.
    static GameObject* Find(std::string_view name);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class detail::World;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);

    void Attach(std::unique_ptr<Component> component);
    // A phase counts unless T's member is exactly Component's (not redeclared anywhere below it).
    // When that cannot be told (the override is not accessible here, or overloaded), it counts.
    static bool VisualsUpdate();
    template <class T> static constexpr uint8_t PhasesOf()
    {
        uint8_t phases = 0;
        using Base = void (Component::*)();
        if constexpr (requires { &T::FixedUpdate; })
            phases |= std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0 : detail::PHASE_FIXED;
        else
            phases |= detail::PHASE_FIXED;
        if constexpr (requires { &T::Update; })
            phases |= std::is_same_v<decltype(&T::Update), Base> ? 0 : detail::PHASE_UPDATE;
        else
            phases |= detail::PHASE_UPDATE;
        if constexpr (requires { &T::LateUpdate; })
            phases |= std::is_same_v<decltype(&T::LateUpdate), Base> ? 0 : detail::PHASE_LATE;
        else
            phases |= detail::PHASE_LATE;
        return phases;
    }
    template <class T> void CollectComponents(std::vector<T*>& out) const
    {
        for (const auto& component : _components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroyed)
                out.push_back(found);
        }
    }
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <class T> T* FindInChildren(bool includeInactive) const;
    // Brings active-in-hierarchy in line with the parent, delivering OnEnable/OnDisable down the tree.
    void RefreshActive();
    void DestroyComponentNow(Component& component);
    // Pending destruction follows the hierarchy: a child moved out of a doomed tree survives.
    void RefreshDestroyPending();
    template <class F> void SendToComponents(F&& send);

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    size_t _slot = 0;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false; // asked for this object or an ancestor
    bool _destroyQueued = false;  // asked for this object itself
    bool _destroying = false;     // its tree is running OnDisable/OnDestroy right now
};

// Deferred to the end of the current frame; the object's children go with it. Refs read null after.
void Destroy(GameObject& gameObject);
void Destroy(Component& component);
// Destroys once `delaySeconds` of scaled time have passed.
void Destroy(GameObject& gameObject, float delaySeconds);
void Destroy(Component& component, float delaySeconds);

} // namespace Runtime

// Transform.h completes the templates above that walk the hierarchy.
#include "runtime/core/Transform.h"
