/*
 * Routes objects of one component or object type to a separate pool per template and back again.
 * Get needs a pool made earlier with Create; it takes an object from that pool and records the
 * object's instance id against it. Put looks that id up, drops the record and hands the object to
 * the recorded pool, so callers need not remember the template. The group shares ownership of its
 * pools but refers to them only weakly from the records, so handed-out objects do not keep a pool
 * alive.
 */
#pragma once

#include "game/core/architecture/DisplayText.h"
#include "game/core/architecture/ObjectPool.h"
#include "game/core/common/KeyNotFoundError.h"
#include "runtime/core/Log.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace Hollowpine::Core::Architecture
{

// One pool per template, and a record of which pool every handed-out object came from.
template <class T> class ObjectPoolGroup
{
public:
    using Template = ObjectTemplateRef<T>;
    static constexpr int DefaultMaxSize = 128;
    static constexpr int PreallocatePools = 32;

    explicit ObjectPoolGroup(Runtime::Transform* limbus = nullptr)
        : _limbus(limbus ? limbus : &ObjectPoolConfig::DefaultLimbus())
    {
        _pools.reserve(PreallocatePools);
        // Room for 4096 handed-out objects before the table has to rehash.
        _used.reserve(4096);
    }

    Runtime::Transform* Limbus() const { return _limbus.Get(); }
    int Count() const { return static_cast<int>(_pools.size()); }
    // Falls only through Put: destroying pools leaves the records of handed-out objects in place.
    int InUse() const { return static_cast<int>(_used.size()); }

    std::shared_ptr<ObjectPool<T>> Create(const Template& prefab) { return Create(DefaultMaxSize, prefab); }
    // A template that already has a pool is refused.
    std::shared_ptr<ObjectPool<T>> Create(int maxSize, const Template& prefab)
    {
        // The key is the template's address, so two templates with equal names still get separate
        // pools.
        if (_pools.count(prefab.get()))
            throw std::invalid_argument("Pool group already holds a pool for template: " + NameOf(prefab));
        auto pool = std::make_shared<ObjectPool<T>>(maxSize, prefab, _limbus.Get());
        _pools.emplace(prefab.get(), pool);
        return pool;
    }

    // The template's pool, or none.
    std::shared_ptr<ObjectPool<T>> Pool(const Template& prefab) const
    {
        auto it = _pools.find(prefab.get());
        return it == _pools.end() ? nullptr : it->second;
    }

    T& Get(const Template& prefab)
    {
        // Throws for a template without a pool, before anything is recorded; pools are not created
        // on demand here.
        const std::shared_ptr<ObjectPool<T>>& pool = Require(prefab);
        T& pooled = pool->Get();
        // Assignment rather than emplace, so an old record under the same id is overwritten by the
        // current pool.
        _used[pooled.InstanceId()] = pool;
        return pooled;
    }

    // Back to the pool it came from; if that pool was destroyed meanwhile, the object is destroyed.
    void Put(T* pooled)
    {
        if (!pooled)
            return;
        auto it = _used.find(pooled->InstanceId());
        if (it == _used.end())
            throw Common::KeyNotFoundError("Object is not managed by pool group. Object: " +
                                           DisplayText(*pooled));
        // Locking succeeds while a shared pointer to the pool remains, including one a caller kept
        // from Create.
        std::shared_ptr<ObjectPool<T>> pool = it->second.lock();
        // Erased before the object goes back, so a second Put of the same object throws instead of
        // parking it twice.
        _used.erase(it);
        if (pool)
            pool->Put(pooled);
        else
        {
            Runtime::Destroy(ObjectPoolUtils::GetGameObject(*pooled));
            Runtime::Log::Warning("Some objects were Put into pool after Destroy. Object: " +
                                  DisplayText(*pooled));
        }
    }

    // Destroys the template's idle objects and its pool (nothing for a template without one).
    void Destroy(const Template& prefab)
    {
        auto it = _pools.find(prefab.get());
        if (it == _pools.end())
            return;
        // Dropping the pool alone would leave its idle objects in the scene, since the pool has no
        // destructor that destroys them.
        it->second->Destroy();
        _pools.erase(it);
    }
    void Destroy()
    {
        for (auto& [key, pool] : _pools)
            pool->Destroy();
        _pools.clear();
    }
    // The pool stays registered, so Get keeps working without another Create and handed-out
    // objects can still return to it.
    void DestroyKeepPool(const Template& prefab)
    {
        if (auto pool = Pool(prefab))
            pool->Destroy();
    }
    void DestroyKeepPools()
    {
        for (auto& [key, pool] : _pools)
            pool->Destroy();
    }

    // Fills each pool to its own maximum: two empty pools of the default size end up with 256 idle
    // objects between them.
    void Preinstantiate()
    {
        for (auto& [key, pool] : _pools)
            pool->Preinstantiate();
    }
    void Preinstantiate(const Template& prefab) { Require(prefab)->Preinstantiate(); }

private:
    static std::string NameOf(const Template& prefab) { return prefab ? prefab->Name : std::string("null"); }

    // The returned reference points into the map and is valid only until that template's entry is
    // erased.
    const std::shared_ptr<ObjectPool<T>>& Require(const Template& prefab) const
    {
        auto it = _pools.find(prefab.get());
        if (it == _pools.end())
            throw Common::KeyNotFoundError::ForKey(NameOf(prefab));
        return it->second;
    }

    Runtime::Ref<Runtime::Transform> _limbus;
    // Each pool holds a reference to its template, which keeps the key's address from being reused
    // while the entry exists.
    std::unordered_map<const ObjectTemplate<T>*, std::shared_ptr<ObjectPool<T>>> _pools;
    std::unordered_map<int, std::weak_ptr<ObjectPool<T>>> _used;
};

} // namespace Hollowpine::Core::Architecture
