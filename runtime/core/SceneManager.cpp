/*
 * Keeps the set of loaded scenes, held in the World singleton together with the active scene, the
 * don't-destroy-on-load scene and two operation queues. A load runs in two steps: Build fills a
 * staged scene through its registered builder while wake-ups are batched, then Activate lists the
 * scene, flushes the batch and raises the events. Synchronous requests run at once unless
 * World::Deferring() holds, in which case they wait in SyncOps; asynchronous ones always wait in
 * AsyncOps. ProcessOperations drains the first queue and then advances the second by its front
 * operation.
 */
#include "runtime/core/SceneManager.h"

#include "runtime/core/Log.h"
#include "runtime/core/detail/World.h"

#include <algorithm>
#include <exception>
#include <map>

namespace Runtime
{

namespace
{
using detail::World;

// A function-local static is built on first call, so registering from another file's static
// initialiser works in any order. std::less<> lets find take a string_view without building a
// string.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders()
{
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}

Event<Scene&, LoadSceneMode>& LoadedEvent()
{
    return World::Get().SceneLoaded;
}

Event<Scene&>& UnloadedEvent()
{
    return World::Get().SceneUnloaded;
}

Event<Scene*, Scene&>& ActiveChangedEvent()
{
    return World::Get().ActiveSceneChanged;
}

// The pointer changes before the event, so handlers already see the new scene. Setting the same
// scene again, or null, raises nothing.
void SetActive(World& world, Scene* scene)
{
    Scene* previous = world.ActiveScene;
    world.ActiveScene = scene;
    if (scene && scene != previous)
        ActiveChangedEvent().Raise(previous, *scene);
}
} // namespace

void SceneManager::Register(std::string name, Builder builder)
{
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name)
{
    return Builders().find(name) != Builders().end();
}

void SceneManager::Unregister(std::string_view name)
{
    if (auto it = Builders().find(name); it != Builders().end())
        Builders().erase(it);
}

bool SceneManager::Build(AsyncOperation& op)
{
    // Keeps a load that is held before activation from being built again on the next
    // ProcessOperations call.
    op._built = true;
    // Looked up again because the name may have been unregistered while the operation was queued.
    auto it = Builders().find(op._sceneName);
    if (it == Builders().end())
    {
        op._failed = true;
        return false;
    }
    // Copied: a builder may register scenes itself.
    Builder builder = it->second;
    // Not in world.Scenes until Activate, so during the build GetSceneByName cannot find it and
    // GetActiveScene still gives another scene; builders must use the Scene& they receive.
    auto scene = std::make_unique<Scene>(op._sceneName);
    auto batch = std::make_unique<detail::AwakeBatch>();
    World& world = World::Get();
    world.BeginBatch(*batch);
    try
    {
        builder(*scene);
    }
    catch (const std::exception& e)
    {
        Log::Error("Scene '" + op._sceneName + "' failed to build: " + e.what());
        op._failed = true;
    }
    catch (...)
    {
        Log::Error("Scene '" + op._sceneName + "' failed to build");
        op._failed = true;
    }
    // Reached on failure too, since both handlers swallow the exception; every BeginBatch gets its
    // EndBatch.
    world.EndBatch(*batch);
    if (op._failed)
    {
        // The half-built scene goes unwoken; what the builder added to other scenes still wakes.
        scene.reset();
        World::FlushBatch(*batch);
        return false;
    }
    op._staged = std::move(scene);
    op._batch = std::move(batch);
    op._progress = 0.9f;
    return true;
}

// Needs a successful Build, as it dereferences _staged.
void SceneManager::Activate(AsyncOperation& op)
{
    World& world = World::Get();
    // Old scenes go only after the new one has been built, so a failed build leaves them loaded.
    // The loop rechecks the list, so a scene created by an OnDestroy callback is unloaded as well.
    if (op._mode == LoadSceneMode::Single)
    {
        while (!world.Scenes.empty())
            UnloadNow(*world.Scenes.back());
    }
    // Stays valid after the move below: only the owning pointer changes hands, not the Scene.
    Scene& scene = *op._staged;
    scene._loaded = true;
    world.Scenes.push_back(std::move(op._staged));
    if (op._mode == LoadSceneMode::Single || !world.ActiveScene)
        SetActive(world, &scene);
    // Flushed once the scene is listed, so components waking up can already find it by name.
    if (op._batch)
        World::FlushBatch(*op._batch);
    op._batch.reset();
    op._progress = 1.0f;
    op._done = true;
    LoadedEvent().Raise(scene, op._mode);
    op._completed.Raise(op);
}

// Ends an operation that has nothing to activate: an unload or a failed load. _completed is raised
// in both cases; _failed tells them apart.
void SceneManager::Complete(AsyncOperation& op)
{
    op._progress = 1.0f;
    op._done = true;
    op._completed.Raise(op);
}

void SceneManager::UnloadNow(Scene& scene)
{
    World& world = World::Get();
    auto it = std::find_if(world.Scenes.begin(), world.Scenes.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (it == world.Scenes.end())
        return;
    // Taken off the list before its objects are destroyed, so a callback that asks to unload the
    // same scene again finds nothing and returns.
    std::unique_ptr<Scene> owned = std::move(*it);
    world.Scenes.erase(it);
    if (world.ActiveScene == &scene)
        world.ActiveScene = nullptr;
    owned->DestroyAllNow();
    owned->_loaded = false;
    UnloadedEvent().Raise(*owned);
    // Tested afresh because callbacks may have chosen an active scene meanwhile. With A, B and C
    // loaded and A active, unloading A makes B active, and handlers get null as the previous
    // scene.
    if (!world.ActiveScene && !world.Scenes.empty())
        SetActive(world, world.Scenes.front().get());
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    if (!IsRegistered(name))
    {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Load, std::string(name), mode);
    World& world = World::Get();
    if (world.Deferring())
    {
        // True here means queued only; a build that fails later does not reach this caller.
        world.SyncOps.push_back(std::move(op));
        return true;
    }
    if (Build(*op))
        Activate(*op);
    else
        Complete(*op);
    return !op->_failed;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    if (!IsRegistered(name))
    {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Load, std::string(name), mode);
    World::Get().AsyncOps.push_back(op);
    return op;
}

bool SceneManager::UnloadScene(std::string_view name)
{
    Scene* scene = GetSceneByName(name);
    return scene && UnloadScene(*scene);
}

bool SceneManager::UnloadScene(Scene& scene)
{
    World& world = World::Get();
    if (!scene.IsLoaded() || &scene == world.DontDestroyScene.get())
        return false;
    if (world.Deferring())
    {
        // Queued by name rather than by reference, so a scene that goes before the queue is
        // drained is simply not found. The mode is not read for unloads.
        world.SyncOps.push_back(std::make_shared<AsyncOperation>(AsyncOperation::Kind::Unload, scene.Name(),
                                                                 LoadSceneMode::Single));
        return true;
    }
    UnloadNow(scene);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    if (!GetSceneByName(name))
        return nullptr;
    auto op = std::make_shared<AsyncOperation>(AsyncOperation::Kind::Unload, std::string(name),
                                               LoadSceneMode::Single);
    World::Get().AsyncOps.push_back(op);
    return op;
}

void SceneManager::ProcessOperations()
{
    World& world = World::Get();
    // Also picks up operations that callbacks queue while this loop runs.
    while (!world.SyncOps.empty())
    {
        std::shared_ptr<AsyncOperation> op = std::move(world.SyncOps.front());
        world.SyncOps.pop_front();
        if (op->_kind == AsyncOperation::Kind::Unload)
        {
            if (Scene* scene = GetSceneByName(op->_sceneName))
                UnloadNow(*scene);
            continue;
        }
        // No Complete on failure: LoadScene never hands this operation out, so nobody waits on it.
        if (Build(*op))
            Activate(*op);
    }
    // One stage of the oldest asynchronous operation per frame; a load held before activation
    // holds every later one too.
    if (world.AsyncOps.empty())
        return;
    std::shared_ptr<AsyncOperation> op = world.AsyncOps.front();
    if (op->_kind == AsyncOperation::Kind::Unload)
    {
        world.AsyncOps.pop_front();
        if (Scene* scene = GetSceneByName(op->_sceneName))
            UnloadNow(*scene);
        Complete(*op);
        return;
    }
    // With activation allowed, a load is built and activated in the same call. Otherwise it stays
    // at the front with progress 0.9 and later calls go straight to the activation check.
    if (!op->_built && !Build(*op))
    {
        world.AsyncOps.pop_front();
        Complete(*op);
        return;
    }
    if (op->_allowActivation)
    {
        world.AsyncOps.pop_front();
        Activate(*op);
    }
}

// Bypasses Build and Activate, so SceneLoaded is not raised.
Scene& SceneManager::CreateScene(std::string name)
{
    World& world = World::Get();
    auto scene = std::make_unique<Scene>(std::move(name));
    Scene& created = *scene;
    created._loaded = true;
    world.Scenes.push_back(std::move(scene));
    if (!world.ActiveScene)
        SetActive(world, &created);
    return created;
}

// May change state: it can pick the first loaded scene or create one, raising ActiveSceneChanged
// either way.
Scene& SceneManager::GetActiveScene()
{
    World& world = World::Get();
    if (!world.ActiveScene)
    {
        if (world.Scenes.empty())
            return CreateScene("Untitled");
        SetActive(world, world.Scenes.front().get());
    }
    return *world.ActiveScene;
}

bool SceneManager::SetActiveScene(Scene& scene)
{
    World& world = World::Get();
    for (auto& loaded : world.Scenes)
    {
        if (loaded.get() == &scene)
        {
            SetActive(world, &scene);
            return true;
        }
    }
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name)
{
    for (auto& scene : World::Get().Scenes)
    {
        if (scene->Name() == name)
            return scene.get();
    }
    return nullptr;
}

size_t SceneManager::SceneCount()
{
    return World::Get().Scenes.size();
}

Scene& SceneManager::GetSceneAt(size_t index)
{
    // at() throws std::out_of_range for a bad index.
    return *World::Get().Scenes.at(index);
}

// Made on first use and kept outside world.Scenes, so Single loads, SceneCount and GetSceneByName
// pass it by.
Scene& SceneManager::DontDestroyOnLoadScene()
{
    World& world = World::Get();
    if (!world.DontDestroyScene)
    {
        world.DontDestroyScene = std::make_unique<Scene>("DontDestroyOnLoad");
        world.DontDestroyScene->_loaded = true;
    }
    return *world.DontDestroyScene;
}

void SceneManager::DontDestroyOnLoad(GameObject& gameObject)
{
    GameObject& root = gameObject.GetTransform().Root().GetGameObject();
    Scene& target = DontDestroyOnLoadScene();
    if (&root.GetScene() != &target)
        root.GetScene().MoveTree(root, target);
}

void SceneManager::ForEachGameObject(const std::function<bool(GameObject&)>& visit)
{
    World& world = World::Get();
    bool going = true;
    // Scene::ForEachGameObject returns nothing, so the visitor's last answer is kept in `going` to
    // stop the outer loop too.
    auto each = [&](GameObject& go) { return going = visit(go); };
    for (size_t i = 0; i < world.Scenes.size() && going; ++i)
        world.Scenes[i]->ForEachGameObject(each);
    if (going && world.DontDestroyScene)
        world.DontDestroyScene->ForEachGameObject(each);
}

GameObject* SceneManager::FindWithTag(std::string_view tag)
{
    GameObject* found = nullptr;
    ForEachGameObject(
        [&](GameObject& go)
        {
            if (go.ActiveInHierarchy() && go.CompareTag(tag))
                found = &go;
            return found == nullptr;
        });
    return found;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> found;
    ForEachGameObject(
        [&](GameObject& go)
        {
            if (go.ActiveInHierarchy() && go.CompareTag(tag))
                found.push_back(&go);
            // Never stops early, so matches from all scenes are gathered, the
            // don't-destroy-on-load scene's last.
            return true;
        });
    return found;
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded()
{
    return LoadedEvent();
}

Event<Scene&>& SceneManager::SceneUnloaded()
{
    return UnloadedEvent();
}

Event<Scene*, Scene&>& SceneManager::ActiveSceneChanged()
{
    return ActiveChangedEvent();
}

} // namespace Runtime
