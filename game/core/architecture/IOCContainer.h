#pragma once

#include "game/core/architecture/TypeName.h"
#include "runtime/core/Object.h"
#include "runtime/core/Ref.h"

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

// The service container of one scene: objects registered under an exact type and a string ID (the
// empty ID by default). Lookups match the type exactly: an object registered under its own class is
// not found under a base class or an interface, and the reverse.
//
// Scene objects (components, game objects) are held by Ref and read as none once destroyed; plain
// objects are shared; values (an int, a vector) are copied in. Main thread only, no locking.
class IOCContainer
{
public:
    // One registration: either a shared object or value, or a scene object.
    class Entry
    {
    public:
        Entry() = default;
        static Entry Shared(std::shared_ptr<void> object) { return Entry(std::move(object)); }
        static Entry SceneObject(Runtime::Ref<Runtime::Object> object, void* (*convert)(Runtime::Object*))
        {
            Entry entry;
            entry._sceneObject = std::move(object);
            entry._convert = convert;
            return entry;
        }

        // The object as a pointer to the registered type, or null for none.
        void* Get() const
        {
            if (_convert)
            {
                Runtime::Object* object = _sceneObject.Get();
                return object ? _convert(object) : nullptr;
            }
            return _shared.get();
        }
        // The owning pointer of a shared object or value; null for a scene object.
        const std::shared_ptr<void>& SharedPointer() const { return _shared; }
        bool IsSceneObject() const { return _convert != nullptr; }

    private:
        explicit Entry(std::shared_ptr<void> object) : _shared(std::move(object)) {}

        std::shared_ptr<void> _shared;
        Runtime::Ref<Runtime::Object> _sceneObject;
        void* (*_convert)(Runtime::Object*) = nullptr;
    };

    // The container of the most recently created scene builder, or null once that scene has gone.
    static std::shared_ptr<IOCContainer> Global();
    static void SetGlobal(const std::shared_ptr<IOCContainer>& container);

    // Registers a shared object under its own (dynamic) class. None is refused. (The leading int keeps
    // this form out of Set<K>(...) calls, which name the type to register under.)
    template <int = 0, class T> void Set(const std::shared_ptr<T>& instance, const std::string& id = "")
    {
        if (!instance)
            throw std::invalid_argument("IOC cannot register none under its own class (use Set<T>). ID:" +
                                        id);
        if constexpr (std::is_polymorphic_v<T>)
        {
            void* mostDerived = dynamic_cast<void*>(instance.get());
            Set(std::type_index(typeid(*instance)),
                Entry::Shared(std::shared_ptr<void>(instance, mostDerived)), id);
        }
        else
            Set(std::type_index(typeid(T)), Entry::Shared(std::shared_ptr<void>(instance, instance.get())),
                id);
    }

    // Registers a scene object under its own (dynamic) class.
    template <int = 0, class T>
    requires std::derived_from<T, Runtime::Object>
    void Set(T& instance, const std::string& id = "")
    {
        Set(std::type_index(typeid(instance)),
            Entry::SceneObject(Runtime::Ref<Runtime::Object>(static_cast<Runtime::Object&>(instance)),
                               [](Runtime::Object* object) { return dynamic_cast<void*>(object); }),
            id);
    }

    // Registers under the type K (an interface, a base class, or a value type); none is allowed.
    template <class K, class U>
    requires std::convertible_to<U*, K*>
    void Set(const std::shared_ptr<U>& instance, const std::string& id = "")
    {
        K* typed = instance.get();
        Set(std::type_index(typeid(K)), Entry::Shared(std::shared_ptr<void>(instance, typed)), id);
    }

    template <class K, class U>
    requires std::derived_from<U, Runtime::Object> && std::convertible_to<U*, K*>
    void Set(U& instance, const std::string& id = "") { SetSceneObject<K>(&instance, id); }

    template <class K, class U>
    requires std::derived_from<U, Runtime::Object> && std::convertible_to<U*, K*>
    void Set(U* instance, const std::string& id = "") { SetSceneObject<K>(instance, id); }

    template <class K> void Set(std::nullptr_t, const std::string& id = "")
    {
        Set(std::type_index(typeid(K)), Entry(), id);
    }

    template <class K>
    requires(!std::derived_from<K, Runtime::Object> && std::copy_constructible<K> &&
             !std::is_abstract_v<K>) void Set(const K& value, const std::string& id = "")
    {
        Set(std::type_index(typeid(K)), Entry::Shared(std::make_shared<K>(value)), id);
    }

    // The common form: creates the type's ID map on first use; a later registration under the same ID
    // replaces the earlier one.
    void Set(std::type_index type, Entry entry, const std::string& id = "");

    // The object registered under exactly `type` and `id`, or null for a registered none.
    // A type never registered: std::runtime_error "IOC missing instance for type: {0} ID:{1}".
    // A known type without that ID: KeyNotFoundError.
    void* Get(std::type_index type, const std::string& id = "") const;
    const Entry& GetEntry(std::type_index type, const std::string& id = "") const;

    template <class T> T* Get(const std::string& id = "") const
    {
        return static_cast<T*>(Get(std::type_index(typeid(T)), id));
    }

    // A shared registration as an owning pointer (none stays none). A scene object is refused: hold
    // it by Ref instead.
    template <class T> std::shared_ptr<T> GetShared(const std::string& id = "") const
    {
        const Entry& entry = GetEntry(std::type_index(typeid(T)), id);
        if (entry.IsSceneObject())
            throw std::logic_error("IOC instance for type: " + Hollowpine::Core::Architecture::TypeName<T>() +
                                   " ID:" + id + " is a scene object; hold it by Ref");
        return std::shared_ptr<T>(entry.SharedPointer(), static_cast<T*>(entry.SharedPointer().get()));
    }

    bool Contains(std::type_index type, const std::string& id = "") const;
    template <class T> bool Contains(const std::string& id = "") const
    {
        return Contains(std::type_index(typeid(T)), id);
    }

private:
    template <class K, class U> void SetSceneObject(U* instance, const std::string& id)
    {
        Set(std::type_index(typeid(K)),
            Entry::SceneObject(Runtime::Ref<Runtime::Object>(static_cast<Runtime::Object*>(instance)),
                               [](Runtime::Object* object)
                               { return static_cast<void*>(static_cast<K*>(dynamic_cast<U*>(object))); }),
            id);
    }

    std::unordered_map<std::type_index, std::unordered_map<std::string, Entry>> _instances;
};
