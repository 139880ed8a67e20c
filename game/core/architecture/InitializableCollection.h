#pragma once

#include "game/core/architecture/IInitializableAsync.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace Hollowpine::Core::Architecture
{

// Starts a set of steps in the order of their prerequisites and shuts them down one at a time in the
// reverse order of their completion. Every step is in at most one of Waiting, InProgress and Done.
//
// Steps are borrowed. A scene-object step (a component) is held by Ref and counts as gone once
// destroyed; any other step must outlive the collection. Main thread only; reports that arrive while
// the collection is working (a step completing inside its own Initialize()) are handled at once.
class InitializableCollection : public IInitializableAsync
{
public:
    using LogCallback = std::function<void(const std::string&)>;

    bool DEBUG = false;
    LogCallback Log;
    LogCallback LogError;

    InitializableCollection() = default;
    InitializableCollection(const InitializableCollection&) = delete;
    InitializableCollection& operator=(const InitializableCollection&) = delete;

    // Ignored for a step the collection already holds.
    void Add(IInitializableAsync& item);

    // Starts every step whose prerequisites are done; completion is raised when none waits or runs.
    void Initialize() override;
    // Shuts the steps down, most recently completed first, each after the previous one reported
    // OnDeinitialized.
    void Deinitialize() override;

    // The first done step that is a T (or of the given type test), or null.
    template <class T> T* Get() const
    {
        for (IInitializableAsync* item : Items(_done))
        {
            if (auto* found = dynamic_cast<T*>(item))
                return found;
        }
        return nullptr;
    }
    IInitializableAsync* Get(bool (*isInstance)(const IInitializableAsync&)) const;

    std::vector<IInitializableAsync*> Waiting() const { return Items(_waiting); }
    std::vector<IInitializableAsync*> InProgress() const { return Items(_inProgress); }
    std::vector<IInitializableAsync*> Done() const { return Items(_done); }
    // Most recently completed last.
    std::vector<IInitializableAsync*> InitializedStack() const { return Items(_initializedStack); }

    // One shutdown step (the builder runs another after a step reports OnDeinitializeFailed).
    void CheckDeinitialize();

private:
    struct Slot
    {
        IInitializableAsync* Item = nullptr;
        // Set for scene-object steps: the step is gone once this reads null.
        Runtime::Ref<Runtime::Object> Object;
        bool IsSceneObject = false;

        bool Alive() const { return !IsSceneObject || Object.Get() != nullptr; }
    };
    struct Subscription
    {
        Slot Step;
        Runtime::ScopedSubscription Initialized, InitializeFailed, Deinitialized, DeinitializeFailed;
    };
    using List = std::vector<Slot>;

    void CheckInitialize();
    void Complete();
    bool CanInitialize(const IInitializableAsync& item) const;
    void FillDependencies(IInitializableAsync& item);
    void StartItem(const Slot& slot);
    static Slot MakeSlot(IInitializableAsync& item);

    void Item_OnInitialized(IInitializableAsync& item);
    void Item_OnInitializeFailed(IInitializableAsync& item, const InitializableFailedEventArgs& args);
    void Item_OnDeinitialized(IInitializableAsync& item);
    void Item_OnDeinitializeFailed(IInitializableAsync& item, const InitializableFailedEventArgs& args);

    void WriteLog(const std::string& line) const;
    void WriteError(const std::string& line) const;
    bool Contains(const List& list, const IInitializableAsync& item) const;
    const Slot* Find(const List& list, const IInitializableAsync& item) const;
    bool Remove(List& list, const IInitializableAsync& item);
    static std::vector<IInitializableAsync*> Items(const List& list);
    // Forgets steps that have been destroyed.
    void DropGone();

    List _waiting;
    List _inProgress;
    List _done;
    List _initializedStack;
    std::vector<Subscription> _subscriptions;
};

} // namespace Hollowpine::Core::Architecture
