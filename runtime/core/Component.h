#pragma once

#include "runtime/core/Object.h"
#include "runtime/core/Routine.h"
#include "runtime/core/detail/Phases.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Runtime
{

// Declared by the physics room.
struct Collision;
class Collider;

class GameObject;
class Transform;

namespace detail
{
class World;
} // namespace detail

// Behaviour attached to a GameObject, which owns it. Lifecycle, as game code expects:
// Awake once when its object first becomes active (after the whole tree when built in a batch), then
// OnEnable each time it becomes enabled and active, Start once before its first FixedUpdate/Update,
// Update / FixedUpdate / LateUpdate while enabled and active, OnDisable when it stops being so, and
// OnDestroy (if it ever woke) when destroyed at the end of the frame Destroy was asked in.
class Component : public Object
{
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Delivered by the physics system after its step, on the main thread.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroyPending() const { return _destroyPending; }

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    // A component is named after its object.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Runs the routine at once up to its first wait; later resumes happen after Update each frame.
    // Routines keep running while the component is disabled, and stop when its object is deactivated
    // or the component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(const RoutineHandle& handle) const;
    size_t RunningRoutineCount() const { return _routines.Count(); }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class Transform;
    friend class detail::World;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);

    void WakeUp();
    void Activate();
    void Deactivate();
    void RunDestroyCallbacks();

    GameObject* _gameObject = nullptr;
    detail::RoutineList _routines;
    int _liveIndex[detail::PHASE_COUNT] = {-1, -1, -1};
    uint8_t _phases = detail::PHASE_ALL;
    int _routineOwnerIndex = -1;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;
    bool _destroyPending = false;
    bool _destroyed = false;
};

} // namespace Runtime

#include "runtime/core/GameObject.h"
