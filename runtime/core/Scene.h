#pragma once

#include "runtime/core/GameObject.h"
#include "runtime/core/detail/AwakeBatch.h"

#include <memory>
#include <string>
#include <vector>

namespace Runtime
{

namespace detail
{
class World;
}

// Owns its GameObjects; destroying the scene destroys them (OnDisable / OnDestroy delivered). Scenes
// are normally made by SceneManager from registered builders; a standalone Scene is fine for tools.
// Hold a Ref<Scene> across frames: it reads null once the scene is unloaded.
class Scene final : public Object
{
public:
    explicit Scene(std::string name);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // True while it is one of the SceneManager's loaded scenes (or the don't-destroy-on-load scene).
    bool IsLoaded() const { return _loaded; }

    GameObject& CreateGameObject(std::string name = "GameObject");
    const std::vector<GameObject*>& RootGameObjects() const { return _roots; }
    size_t RootCount() const { return _roots.size(); }
    size_t GameObjectCount() const { return _objects.size() - _holes; }

    // Visits every object (inactive ones too) in creation order; objects created during the visit are
    // not visited. Return false from the visitor to stop.
    template <class F> void ForEachGameObject(F&& visit) const
    {
        const size_t count = _objects.size();
        for (size_t i = 0; i < count && i < _objects.size(); ++i)
        {
            if (_objects[i] && !visit(*_objects[i]))
                return;
        }
    }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class detail::World;

    // Ends an object and its children now: OnDisable/OnDestroy for the whole tree, then deletion.
    void DestroyNow(GameObject& gameObject);
    void DestroyAllNow();
    // Moves an object and its children into `target`; `root` is added to its roots when it has no
    // parent.
    void MoveTree(GameObject& root, Scene& target);
    void AddRoot(GameObject& gameObject);
    void RemoveRoot(GameObject& gameObject);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    size_t _holes = 0;
    bool _loaded = false;
};

// Builds a tree of objects with Awake/OnEnable held back until `build` returns, so components can
// find each other in Awake. `build` is any callable; its result is returned.
template <class F> decltype(auto) Instantiate(F&& build);

} // namespace Runtime

namespace Runtime
{
template <class F> decltype(auto) Instantiate(F&& build)
{
    detail::AwakeBatchScope batch;
    return build();
}
} // namespace Runtime
