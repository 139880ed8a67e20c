#pragma once

#include "runtime/core/AsyncOperation.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/detail/AwakeBatch.h"
#include "runtime/core/detail/Phases.h"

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

// Every loaded scene and the per-frame bookkeeping of their objects. One per Engine, which owns and
// drives it; internal to the runtime core.
class World
{
public:
    // The current engine's world; with no engine, a logged error and std::logic_error.
    static World& Get()
    {
        Engine* engine = Engine::Current();
        if (!engine)
            NoCurrentEngine("scenes and objects");
        return engine->World();
    }
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Scenes still loaded end while every member is alive.
    ~World();

    static constexpr size_t ReservedLive = 4096;

    // Per phase (FixedUpdate, Update, LateUpdate): the enabled components of active objects that
    // define it, in the order they were enabled. Holes (null) are left while a frame iterates and
    // closed at its end.
    std::vector<Component*> Live[PHASE_COUNT];
    bool LiveHoles = false;
    // See EngineOptions::updateVisuals.
    bool UpdateVisuals = true;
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
    // Swapped with the queues while they are processed, so frames with destroys allocate nothing.
    std::vector<Ref<GameObject>> DestroyObjectsScratch;
    std::vector<Ref<Component>> DestroyComponentsScratch;

    AwakeBatch* Batch = nullptr;

    std::vector<std::unique_ptr<Scene>> Scenes;
    Scene* ActiveScene = nullptr;
    std::unique_ptr<Scene> DontDestroyScene;
    std::deque<std::shared_ptr<AsyncOperation>> SyncOps;
    std::deque<std::shared_ptr<AsyncOperation>> AsyncOps;

    // What SceneManager raises; an engine's subscribers hear only its own scenes.
    Event<Scene&, LoadSceneMode> SceneLoaded;
    Event<Scene&> SceneUnloaded;
    Event<Scene*, Scene&> ActiveSceneChanged;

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
    void ResumeFixedRoutines();
    void ResumeEndOfFrameRoutines();
    void Update();
    void ResumeRoutines();
    void LateUpdate();
    // Deferred destroys, scene operations, compaction.
    void EndOfFrame();
    void ProcessDestroys();

    void ResumePassRoutines(RoutineWait kind);
    void CompactLive();
    // Destroys every scene and forgets all pending work.
    void Shutdown();
};

} // namespace detail
} // namespace Runtime
