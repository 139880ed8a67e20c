#pragma once

#include "runtime/core/AsyncOperation.h"
#include "runtime/core/Event.h"
#include "runtime/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime
{

// Loads scenes by name from registered builder functions. Loading while a frame runs takes effect at
// its end (after deferred destroys); outside a frame a synchronous load happens at once. The
// don't-destroy-on-load scene is searched and updated like the loaded ones but never unloaded.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    // Registering a name again replaces its builder.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static void Unregister(std::string_view name);

    // False (and an error logged) when no builder has that name.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error logged) when no builder has that name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadScene(std::string_view name);
    static bool UnloadScene(Scene& scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // An empty scene, loaded additively at once.
    static Scene& CreateScene(std::string name);

    // The scene new objects go to; an empty "Untitled" scene is made when none is loaded.
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    static size_t SceneCount();
    static Scene& GetSceneAt(size_t index);

    // Moves the object's root (and so the object) into the don't-destroy-on-load scene.
    static void DontDestroyOnLoad(GameObject& gameObject);
    static Scene& DontDestroyOnLoadScene();

    // Active objects only.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType(bool includeInactive = false)
    {
        T* found = nullptr;
        ForEachGameObject(
            [&](GameObject& go)
            {
                if (!includeInactive && !go.ActiveInHierarchy())
                    return true;
                found = go.GetComponent<T>();
                return found == nullptr;
            });
        return found;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false)
    {
        std::vector<T*> found;
        ForEachGameObject(
            [&](GameObject& go)
            {
                if (includeInactive || go.ActiveInHierarchy())
                {
                    for (T* component : go.GetComponents<T>())
                        found.push_back(component);
                }
                return true;
            });
        return found;
    }
    // Every object of every loaded scene (and the don't-destroy-on-load scene); false stops.
    static void ForEachGameObject(const std::function<bool(GameObject&)>& visit);

    static Event<Scene&, LoadSceneMode>& SceneLoaded();
    // Raised after the scene's objects are destroyed, before the scene itself goes.
    static Event<Scene&>& SceneUnloaded();
    // (previous active scene or null, new active scene)
    static Event<Scene*, Scene&>& ActiveSceneChanged();

private:
    friend class detail::World;
    static void ProcessOperations();
    static bool Build(AsyncOperation& op);
    static void Activate(AsyncOperation& op);
    static void Complete(AsyncOperation& op);
    static void UnloadNow(Scene& scene);
};

// Convenience for the active scene, as game code expects of `new GameObject(name)`.
inline GameObject& CreateGameObject(std::string name = "GameObject")
{
    return SceneManager::GetActiveScene().CreateGameObject(std::move(name));
}

} // namespace Runtime
