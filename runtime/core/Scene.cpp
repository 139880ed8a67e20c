#include "runtime/core/Scene.h"

#include "runtime/core/detail/World.h"

#include <algorithm>

namespace Runtime
{

Scene::Scene(std::string name) : Object(std::move(name)) {}

Scene::~Scene()
{
    DestroyAllNow();
}

GameObject& Scene::CreateGameObject(std::string name)
{
    auto object = std::make_unique<GameObject>(GameObject::PassKey{}, *this, std::move(name));
    GameObject& created = *object;
    created._slot = _objects.size();
    _objects.push_back(std::move(object));
    _roots.push_back(&created);
    return created;
}

void Scene::AddRoot(GameObject& gameObject)
{
    _roots.push_back(&gameObject);
}

void Scene::RemoveRoot(GameObject& gameObject)
{
    auto it = std::find(_roots.begin(), _roots.end(), &gameObject);
    if (it != _roots.end())
        _roots.erase(it);
}

namespace
{
void CollectTree(GameObject& root, std::vector<GameObject*>& out)
{
    out.push_back(&root);
    Transform& t = root.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        CollectTree(t.GetChild(i).GetGameObject(), out);
}
} // namespace

void Scene::MoveTree(GameObject& root, Scene& target)
{
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    if (!root.GetTransform().Parent())
    {
        RemoveRoot(root);
        target.AddRoot(root);
    }
    for (GameObject* go : tree)
    {
        std::unique_ptr<GameObject> owned = std::move(_objects[go->_slot]);
        ++_holes;
        go->_scene = &target;
        go->_slot = target._objects.size();
        target._objects.push_back(std::move(owned));
    }
}

void Scene::DestroyNow(GameObject& gameObject)
{
    std::vector<GameObject*> tree;
    CollectTree(gameObject, tree);
    // The tree is frozen while its callbacks run: nothing moves in or out (see Transform::SetParent).
    for (GameObject* go : tree)
    {
        go->_destroyPending = true;
        go->_destroying = true;
    }
    // Callbacks first, for the whole tree, so OnDestroy can still read parents and children.
    for (GameObject* go : tree)
    {
        for (size_t i = go->_components.size(); i-- > 1;)
        {
            if (i < go->_components.size())
                go->_components[i]->RunDestroyCallbacks();
        }
        go->_transform->_routines.StopAll();
    }
    Transform& t = gameObject.GetTransform();
    if (t.Parent())
        t.Parent()->RemoveChild(t);
    else
        gameObject.GetScene().RemoveRoot(gameObject);
    t._parent = nullptr;
    // OnDestroy may have moved the tree; every object still names its current scene and slot.
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(tree.size());
    for (GameObject* go : tree)
    {
        Scene& scene = *go->_scene;
        owned.push_back(std::move(scene._objects[go->_slot]));
        ++scene._holes;
    }
    // Children before parents, so no Transform outlives the objects it points at.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    {
        (*it)->_transform->_children.clear();
        it->reset();
    }
}

void Scene::DestroyAllNow()
{
    // OnDestroy may create objects: repeat until the scene is empty.
    while (!_roots.empty())
    {
        std::vector<GameObject*> roots = _roots;
        for (GameObject* root : roots)
        {
            if (std::find(_roots.begin(), _roots.end(), root) != _roots.end())
                DestroyNow(*root);
        }
    }
    _objects.clear();
    _holes = 0;
}

void Scene::Compact()
{
    if (_holes == 0)
        return;
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& go) { return !go; });
    for (size_t i = 0; i < _objects.size(); ++i)
        _objects[i]->_slot = i;
    _holes = 0;
}

} // namespace Runtime
