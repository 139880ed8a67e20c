#pragma once

#include "game/core/architecture/ObjectPoolConfig.h"
#include "game/core/architecture/ObjectPoolUtils.h"
#include "game/core/architecture/ObjectTemplate.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Transform.h"

#include <mutex>
#include <typeindex>
#include <vector>

namespace Hollowpine::Core::Architecture
{

// Parks idle objects made from one template under a limbus object and hands them out again, most
// recently returned first. T is a component class or GameObject; other types are refused at compile
// time (Ref<T> holds scene objects only). Idle objects destroyed behind the pool's back are forgotten.
template <class T> class ObjectPool
{
public:
    using Template = ObjectTemplateRef<T>;

    // Without a limbus, the object named ObjectPoolConfig::DefaultLimbusName is found or created.
    ObjectPool(int maxSize, Template prefab, Runtime::Transform* limbus = nullptr)
        : _maxSize(maxSize), _prefab(std::move(prefab)),
          _limbus(limbus ? limbus : &ObjectPoolConfig::DefaultLimbus())
    {
        _freeObjects.reserve(maxSize > 0 ? static_cast<size_t>(maxSize) : 0);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    int MaxSize() const { return _maxSize; }
    Runtime::Transform* Limbus() const { return _limbus.Get(); }
    const Template& Prefab() const { return _prefab; }
    std::type_index PooledType() const { return typeid(T); }
    int Count() const
    {
        std::lock_guard lock(_mutex);
        return CountLocked();
    }

    // The most recently returned idle object, activated; a new one from the template when none is idle
    // (as the template makes it, not under the limbus).
    T& Get()
    {
        std::lock_guard lock(_mutex);
        while (!_freeObjects.empty())
        {
            T* pooled = _freeObjects.back().Get();
            _freeObjects.pop_back();
            if (!pooled)
                continue;
            ObjectPoolUtils::GetGameObject(*pooled).SetActive(true);
            return *pooled;
        }
        return _prefab->Instantiate();
    }

    // Keeps the object idle if fewer than MaxSize are, else destroys its scene object. None is ignored.
    void Put(T* pooled)
    {
        if (!pooled)
            return;
        std::lock_guard lock(_mutex);
        if (CountLocked() < _maxSize)
            Keep(*pooled);
        else
            Runtime::Destroy(ObjectPoolUtils::GetGameObject(*pooled));
    }

    // Creates objects until MaxSize are idle.
    void Preinstantiate()
    {
        std::lock_guard lock(_mutex);
        while (CountLocked() < _maxSize)
            Keep(_prefab->Instantiate());
    }

    // Destroys every idle object; objects handed out are not touched.
    void Destroy()
    {
        std::lock_guard lock(_mutex);
        for (const Runtime::Ref<T>& idle : _freeObjects)
        {
            if (T* pooled = idle.Get())
                Runtime::Destroy(ObjectPoolUtils::GetGameObject(*pooled));
        }
        _freeObjects.clear();
    }

private:
    int CountLocked() const
    {
        std::erase_if(_freeObjects, [](const Runtime::Ref<T>& idle) { return !idle; });
        return static_cast<int>(_freeObjects.size());
    }

    void Keep(T& pooled)
    {
        Runtime::GameObject& gameObject = ObjectPoolUtils::GetGameObject(pooled);
        gameObject.SetActive(false);
        if (!_limbus)
            _limbus = &ObjectPoolConfig::DefaultLimbus();
        gameObject.GetTransform().SetParent(_limbus.Get());
        _freeObjects.emplace_back(&pooled);
    }

    int _maxSize;
    Template _prefab;
    Runtime::Ref<Runtime::Transform> _limbus;
    mutable std::vector<Runtime::Ref<T>> _freeObjects;
    // Re-entrant: a pooled object's OnEnable/OnDisable, run while the pool holds the lock, may call
    // the pool again.
    mutable std::recursive_mutex _mutex;
};

} // namespace Hollowpine::Core::Architecture
