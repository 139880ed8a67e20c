/*
 * Runs the component life cycle for the game loop: waking, starting, per-phase updates, resuming
 * routines and destruction. Live components sit in one list per phase and remember their index
 * there, which spares a search on removal. Game code can add or remove components while a list is
 * being walked, so removals then leave null holes and additions go to the end, until EndOfFrame
 * closes the gaps. Destroy requests are queued for ProcessDestroys, while Shutdown tears the
 * scenes down directly.
 */
#include "runtime/core/detail/World.h"

#include "runtime/core/AsyncOperation.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"

#include <algorithm>

namespace Runtime::detail
{

namespace
{
// Marks a pass over the live list, during which holes are left in place.
struct IterationScope
{
    World& world;
    explicit IterationScope(World& w) : world(w) { ++world.IterationDepth; }
    ~IterationScope() { --world.IterationDepth; }
};

bool Runs(const Component* component)
{
    return component && component->IsActiveAndEnabled() && !component->IsDestroyPending() &&
           !component->GetGameObject().IsDestroyPending();
}
} // namespace

World::World()
{
    // Room for a busy scene from the start: a list that grows while a race runs (pooled objects
    // coming back, say) would allocate in the middle of a frame.
    for (std::vector<Component*>& list : Live)
        list.reserve(ReservedLive);
    RoutineOwners.reserve(ReservedLive);
}

World::~World()
{
    Shutdown();
}

bool World::Deferring() const
{
    return InFrame || RoutineList::ExecutingDepth() > 0;
}

// Phase n is bit 1 << n, so a mask of 5 puts the component in lists 0 and 2. There is no check for
// an existing entry: the component must not be live already.
void World::AddLive(Component& component)
{
    for (int phase = 0; phase < PHASE_COUNT; ++phase)
    {
        if (!(component._phases & (1 << phase)))
            continue;
        component._liveIndex[phase] = static_cast<int>(Live[phase].size());
        Live[phase].push_back(&component);
    }
}

void World::RemoveLive(Component& component)
{
    for (int phase = 0; phase < PHASE_COUNT; ++phase)
    {
        if (component._liveIndex[phase] < 0)
            continue;
        std::vector<Component*>& list = Live[phase];
        const size_t index = static_cast<size_t>(component._liveIndex[phase]);
        component._liveIndex[phase] = -1;
        if (index >= list.size() || list[index] != &component)
            continue;
        // The list shrinks only for a last slot outside a pass. A running loop has fixed its count
        // beforehand, and erasing from the middle would shift the indexes of the components behind
        // it.
        if (IterationDepth == 0 && index + 1 == list.size())
            list.pop_back();
        else
        {
            list[index] = nullptr;
            LiveHoles = true;
        }
    }
}

// Keeps the order of the remaining components and rewrites their indexes, so it must not run while
// a pass is walking the lists.
void World::CompactLive()
{
    for (int phase = 0; phase < PHASE_COUNT; ++phase)
    {
        std::vector<Component*>& list = Live[phase];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->_liveIndex[phase] = static_cast<int>(i);
    }
    LiveHoles = false;
}

void World::AddRoutineOwner(Component& component)
{
    component._routineOwnerIndex = static_cast<int>(RoutineOwners.size());
    RoutineOwners.push_back(&component);
}

void World::RemoveRoutineOwner(Component& component)
{
    // An index of -1 becomes a huge size_t and fails the bounds check below, so removing an
    // unlisted component does nothing.
    const size_t index = static_cast<size_t>(component._routineOwnerIndex);
    component._routineOwnerIndex = -1;
    // Nulled rather than erased, so the other owners' indexes and a resume loop in progress stay
    // valid.
    if (index < RoutineOwners.size() && RoutineOwners[index] == &component)
        RoutineOwners[index] = nullptr;
}

void World::RequestAwake(Component& component)
{
    if (Batch)
    {
        Batch->Queued.emplace_back(component);
        return;
    }
    component.WakeUp();
    component.Activate();
}

// Open batches form a stack linked through Outer, so the caller's batch object must stay alive
// until EndBatch takes it off.
void World::BeginBatch(AwakeBatch& batch)
{
    batch.Outer = Batch;
    Batch = &batch;
}

void World::EndBatch(AwakeBatch& batch)
{
    if (Batch == &batch)
        Batch = batch.Outer;
}

void World::FlushBatch(AwakeBatch& batch)
{
    // Awake then OnEnable per component, in the order they were added. Awake may add more.
    for (size_t i = 0; i < batch.Queued.size(); ++i)
    {
        Component* component = batch.Queued[i].Get();
        // Components skipped here leave the batch with the rest; this function does not try them
        // again.
        if (!component || component->_destroyed || !component->GetGameObject().ActiveInHierarchy())
            continue;
        component->WakeUp();
        if (component->GetGameObject().ActiveInHierarchy())
            component->Activate();
    }
    batch.Queued.clear();
}

AwakeBatchScope::AwakeBatchScope()
{
    World::Get().BeginBatch(_batch);
}

AwakeBatchScope::~AwakeBatchScope()
{
    // Closed before flushing, so components added by Awake go to the outer batch if there is one,
    // or wake at once, instead of joining the batch being flushed.
    World::Get().EndBatch(_batch);
    World::FlushBatch(_batch);
}

// Walks by index and re-reads the size because Start may queue more components, which then start
// in this same call. Skipped entries are dropped by the final clear too.
void World::FlushStarts()
{
    for (size_t i = 0; i < PendingStart.size(); ++i)
    {
        Component* component = PendingStart[i].Get();
        if (!component || component->_started || !Runs(component))
            continue;
        // Set before the call, so a second entry for the same component is skipped.
        component->_started = true;
        component->Start();
    }
    PendingStart.clear();
}

void World::FixedUpdate()
{
    IterationScope scope(*this);
    std::vector<Component*>& list = Live[0];
    // The count is taken once, so components added during the pass wait for the next one. Each
    // slot is read afresh because growth can move the storage, and holes are rejected by Runs.
    // Update and LateUpdate work the same way.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = list[i];
        if (Runs(component) && component->_started)
            component->FixedUpdate();
    }
}

void World::Update()
{
    IterationScope scope(*this);
    std::vector<Component*>& list = Live[1];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = list[i];
        if (Runs(component) && component->_started)
            component->Update();
    }
}

void World::LateUpdate()
{
    IterationScope scope(*this);
    std::vector<Component*>& list = Live[2];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = list[i];
        if (Runs(component) && component->_started)
            component->LateUpdate();
    }
}

// Checks whether the object is active, not whether the component is enabled, so a disabled
// component on an active object still has its routines resumed.
void World::ResumeRoutines()
{
    const size_t count = RoutineOwners.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = RoutineOwners[i];
        if (component && !component->_routines.Empty() && !component->_destroyPending &&
            component->_gameObject->_activeInHierarchy)
            component->_routines.ResumeFrame();
    }
}

void World::ResumePassRoutines(RoutineWait kind)
{
    if (RoutineList::Waiters(kind) == 0)
        return;
    const uint64_t pass = RoutineList::BeginPass();
    const size_t count = RoutineOwners.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = RoutineOwners[i];
        if (component && !component->_routines.Empty() && !component->_destroyPending &&
            component->_gameObject->_activeInHierarchy)
            component->_routines.ResumePass(kind, pass);
    }
}

void World::ResumeFixedRoutines()
{
    ResumePassRoutines(RoutineWait::Fixed);
}

void World::ResumeEndOfFrameRoutines()
{
    ResumePassRoutines(RoutineWait::EndOfFrame);
}

void World::ProcessDestroys()
{
    if (!DelayedDestroys.empty())
    {
        // This is game time, so delays stand still while the time scale is 0. An entry due at 5.0
        // goes on the first call that reads 5.0 or later.
        const double now = Time::SecondsAsDouble();
        for (auto& delayed : DelayedDestroys)
        {
            Object* target = delayed.Target.Get();
            if (!target || delayed.At > now)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(target))
                Destroy(*go);
            else if (auto* component = dynamic_cast<Component*>(target))
                Destroy(*component);
            delayed.Target.Reset();
        }
        std::erase_if(DelayedDestroys, [](const DelayedDestroy& d) { return !d.Target; });
    }
    // OnDestroy may ask for more destroys: they are honoured in this same pass.
    while (!DestroyComponents.empty() || !DestroyObjects.empty())
    {
        std::vector<Ref<Component>>& components = DestroyComponentsScratch;
        // Swapping lets OnDestroy queue new requests without disturbing the list being walked; the
        // next round of the loop picks them up.
        components.swap(DestroyComponents);
        for (auto& ref : components)
        {
            // Components of an object that is itself pending are left to go with that object.
            if (Component* component = ref.Get(); component && !component->GetGameObject()._destroyPending)
                component->GetGameObject().DestroyComponentNow(*component);
        }
        std::vector<Ref<GameObject>>& objects = DestroyObjectsScratch;
        objects.swap(DestroyObjects);
        for (auto& ref : objects)
        {
            // Skipped if it went with an ancestor, or was moved under one still pending.
            if (GameObject* go = ref.Get();
                go && go->_destroyPending &&
                !(go->_transform->Parent() && go->_transform->Parent()->GetGameObject()._destroyPending))
                go->GetScene().DestroyNow(*go);
        }
        // Components whose object went too were destroyed with it.
        for (auto& ref : components)
        {
            // Catches components whose object was pending in the first loop but was not destroyed
            // in the second.
            if (Component* component = ref.Get())
                component->GetGameObject().DestroyComponentNow(*component);
        }
        components.clear();
        objects.clear();
    }
}

void World::EndOfFrame()
{
    ProcessDestroys();
    SceneManager::ProcessOperations();
    // Scene operations may ask for destroys too; a second pass handles them before the lists are
    // compacted.
    ProcessDestroys();

    if (LiveHoles && IterationDepth == 0)
        CompactLive();
    // Owners whose routines all ended leave the list until they start another.
    size_t kept = 0;
    for (Component* component : RoutineOwners)
    {
        if (!component)
            continue;
        if (component->_routines.Empty())
        {
            component->_routineOwnerIndex = -1;
            continue;
        }
        component->_routineOwnerIndex = static_cast<int>(kept);
        // The write position never passes the read position, so this works in place: [A, null, B]
        // with A's routines ended becomes [B], and B's index becomes 0.
        RoutineOwners[kept++] = component;
    }
    RoutineOwners.resize(kept);
    for (auto& scene : Scenes)
        scene->Compact();
    if (DontDestroyScene)
        DontDestroyScene->Compact();
}

void World::Shutdown()
{
    SyncOps.clear();
    AsyncOps.clear();
    while (!Scenes.empty())
    {
        std::unique_ptr<Scene> scene = std::move(Scenes.back());
        // Taken off the list before its objects are destroyed, so code run by their destruction no
        // longer finds the scene there.
        Scenes.pop_back();
        ActiveScene = nullptr;
        scene->DestroyAllNow();
        scene->_loaded = false;
    }
    if (DontDestroyScene)
    {
        DontDestroyScene->DestroyAllNow();
        DontDestroyScene.reset();
    }
    ActiveScene = nullptr;
    // The queues are cleared after the scenes are gone, because tearing those down can add
    // requests.
    DestroyObjects.clear();
    DestroyComponents.clear();
    DelayedDestroys.clear();
    PendingStart.clear();
    for (Component* component : RoutineOwners)
    {
        if (component)
            component->_routineOwnerIndex = -1;
    }
    RoutineOwners.clear();
    CompactLive();
    InFrame = false;
}

} // namespace Runtime::detail
