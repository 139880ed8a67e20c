#pragma once

#include "runtime/core/Ref.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Runtime
{

class AsyncOperation;
class Component;
class GameObject;
class Object;
class Scene;

namespace detail
{

// Components added while a batch is open get Awake/OnEnable only when the batch is flushed, so a
// whole tree (a scene, a template) is built before any of it wakes up.
struct AwakeBatch
{
    std::vector<Ref<Component>> Queued;
    AwakeBatch* Outer = nullptr;
};

// Every loaded scene and the per-frame bookkeeping of their objects. One per process, driven by the
// Engine; internal to the runtime core.
class World
{
public:
    static World& Get();

    // Enabled components of active objects, in the order they were enabled. Holes (null) are left
    // while a frame iterates and closed at its end.
    std::vector<Component*> Live;
    bool LiveHoles = false;
    std::vector<Ref<Component>> PendingStart;
    // Components with routines; a destroyed component clears its own entry.
    std::vector<Component*> RoutineOwners;

    std::vector<Ref<GameObject>> DestroyObjects;
    std::vector<Ref<Component>> DestroyComponents;
    struct DelayedDestroy
    {
        Ref<Object> Target;
        double At = 0.0;
    };
    std::vector<DelayedDestroy> DelayedDestroys;

    AwakeBatch* Batch = nullptr;

    std::vector<std::unique_ptr<Scene>> Scenes;
    Scene* ActiveScene = nullptr;
    std::unique_ptr<Scene> DontDestroyScene;
    std::deque<std::shared_ptr<AsyncOperation>> SyncOps;
    std::deque<std::shared_ptr<AsyncOperation>> AsyncOps;

    bool InFrame = false;
    int IterationDepth = 0;

    // True while structural changes (scene loads) must wait for the end of the frame.
    bool Deferring() const;

    void AddLive(Component& component);
    void RemoveLive(Component& component);
    void AddRoutineOwner(Component& component);
    void RemoveRoutineOwner(Component& component);
    void RequestAwake(Component& component);
    void BeginBatch(AwakeBatch& batch);
    void EndBatch(AwakeBatch& batch);
    static void FlushBatch(AwakeBatch& batch);

    void FlushStarts();
    void FixedUpdate();
    void ResumeFixedRoutines(uint64_t pass);
    void Update();
    void ResumeRoutines();
    void LateUpdate();
    // Deferred destroys, scene operations, compaction.
    void EndOfFrame();
    void ProcessDestroys();

    // Destroys every scene and forgets all pending work.
    void Shutdown();
};

} // namespace detail
} // namespace Runtime
