/*
 * Runs asynchronous steps by moving their slots between the waiting, in-progress and done lists.
 * Initialize() starts the waiting steps whose prerequisites are met; a step's OnInitialized report
 * moves it to done and triggers another pass, until nothing waits or runs and the collection
 * raises its own completion. Deinitialize() pops the completion stack one step at a time, resumed
 * by OnDeinitialized reports that also put the steps back in waiting. A report may arrive inside
 * the very call that started the step, so lists are updated before calling out.
 */
#include "game/core/architecture/InitializableCollection.h"

#include "game/core/architecture/DI.h"
#include "game/core/architecture/DisplayText.h"
#include "game/core/architecture/IIOCContainerHolder.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"

#include <algorithm>
#include <exception>

namespace Hollowpine::Core::Architecture
{

namespace
{
float Now()
{
    return Runtime::Time::UnscaledTime();
}
} // namespace

InitializableCollection::Slot InitializableCollection::MakeSlot(IInitializableAsync& item)
{
    Slot slot;
    slot.Item = &item;
    // A step that is not a scene object gets no Ref, and its slot then always counts as alive.
    if (auto* object = dynamic_cast<Runtime::Object*>(&item))
    {
        slot.Object = Runtime::Ref<Runtime::Object>(object);
        slot.IsSceneObject = true;
    }
    return slot;
}

void InitializableCollection::Add(IInitializableAsync& item)
{
    // Runs first because the subscription check below compares addresses only: a destroyed step's
    // leftover entry could match a new step at the same address.
    DropGone();
    if (Contains(_waiting, item) || Contains(_inProgress, item) || Contains(_done, item))
        return;
    WriteLog(DisplayText(item) + " waiting");
    Slot slot = MakeSlot(item);
    _waiting.push_back(slot);
    // A step can be absent from all three lists yet still subscribed, for example after a failure
    // cleared the waiting list. Subscribing again would handle its reports twice.
    for (const Subscription& existing : _subscriptions)
    {
        if (existing.Step.Item == &item)
            return;
    }

    Subscription subscription{slot, {}, {}, {}, {}};
    subscription.Initialized = item.OnInitialized.SubscribeScoped([this](IInitializableAsync& sender)
                                                                  { Item_OnInitialized(sender); });
    subscription.InitializeFailed = item.OnInitializeFailed.SubscribeScoped(
        [this](IInitializableAsync& sender, const InitializableFailedEventArgs& args)
        { Item_OnInitializeFailed(sender, args); });
    subscription.Deinitialized = item.OnDeinitialized.SubscribeScoped([this](IInitializableAsync& sender)
                                                                      { Item_OnDeinitialized(sender); });
    subscription.DeinitializeFailed = item.OnDeinitializeFailed.SubscribeScoped(
        [this](IInitializableAsync& sender, const InitializableFailedEventArgs& args)
        { Item_OnDeinitializeFailed(sender, args); });
    _subscriptions.push_back(std::move(subscription));
}

void InitializableCollection::Initialize()
{
    SetStartTime(Now());
    CheckInitialize();
}

void InitializableCollection::Deinitialize()
{
    CheckDeinitialize();
}

IInitializableAsync* InitializableCollection::Get(bool (*isInstance)(const IInitializableAsync&)) const
{
    for (IInitializableAsync* item : Items(_done))
    {
        if (isInstance(*item))
            return item;
    }
    return nullptr;
}

void InitializableCollection::CheckInitialize()
{
    DropGone();
    // Tested only on entry, so a collection without steps completes at once, and an outer pass
    // does not raise completion again after a nested one did.
    if (_waiting.empty() && _inProgress.empty())
    {
        Complete();
        return;
    }
    // Every item waiting when the pass begins is visited once; a nested pass (an item completing
    // inside its own Initialize) may start some of them first.
    const List pass = _waiting;
    for (const Slot& slot : pass)
    {
        // Say A and B wait and B requires A. If A completes inside its Initialize(), the nested
        // pass starts B, and this check keeps the outer pass from starting B a second time.
        if (!slot.Alive() || !Contains(_waiting, *slot.Item))
            continue;
        if (CanInitialize(*slot.Item))
            StartItem(slot);
        else
            WriteLog(DisplayText(*slot.Item) + " wait for next component");
    }
}

void InitializableCollection::StartItem(const Slot& slot)
{
    IInitializableAsync& item = *slot.Item;
    // The slot must not refer into _waiting, because this erase would invalidate it;
    // CheckInitialize() passes one from its own copy.
    Remove(_waiting, item);
    // Must happen before Initialize(): Item_OnInitialized() looks the step up in this list, and
    // the report can come from inside that call.
    if (!Contains(_inProgress, item))
        _inProgress.push_back(slot);
    WriteLog(DisplayText(item) + " in progress");
    try
    {
        FillDependencies(item);
    }
    catch (const std::exception& error)
    {
        // A registration the step needs is missing: it does not start (the scene was assembled in
        // the wrong order or lacks an entry).
        WriteError(std::string(error.what()) + "\n" + DisplayText(item) + " not started");
        // The step stays in the in-progress list, and completion is held back while it is there.
        return;
    }
    item.SetStartTime(Now());
    // Outside the try block, so an exception from the step itself goes on to the caller.
    item.Initialize();
}

void InitializableCollection::Complete()
{
    // Set before the event, so handlers can read the final time. The collection is itself an
    // IInitializableAsync and can serve as a step of another one.
    SetEndTime(Now());
    OnInitialized.Raise(static_cast<IInitializableAsync&>(*this));
    WriteLog("InitializableCollection.Initialized()");
}

bool InitializableCollection::CanInitialize(const IInitializableAsync& item) const
{
    // A class that inherits GetInitializeRequire() returns its base's table, whose owner differs
    // from the item's dynamic type; such an item starts freely.
    const InitializeRequire* table = item.GetInitializeRequire();
    // Only the item's own class's prerequisites count.
    if (!table || table->OwnerType() != std::type_index(typeid(item)))
        return true;
    for (const InitializeRequire::RequiredType& required : table->Types())
    {
        bool done = false;
        // One matching done step is enough: if two steps fit the required type and one is done,
        // the requirement is met even while the other still waits.
        for (const Slot& slot : _done)
            done = done || (slot.Alive() && required.IsInstance(*slot.Item));
        if (done)
            continue;
        // A step that is not in the set at all is no obstacle.
        bool pending = false;
        for (const List* list : {&_waiting, &_inProgress})
        {
            for (const Slot& slot : *list)
                pending = pending || (slot.Alive() && required.IsInstance(*slot.Item));
        }
        // Two waiting steps that require each other both stop here, unless another done step meets
        // one of the requirements.
        if (pending)
            return false;
    }
    return true;
}

void InitializableCollection::FillDependencies(IInitializableAsync& item)
{
    // Steps without a member table have nothing to fill and start as they are.
    auto* target = dynamic_cast<IHasMemberTable*>(&item);
    if (!target)
        return;
    const std::vector<IInitializableAsync*> done = Items(_done);
    DI::InjectFromItems(*target, done);
    if (auto* holder = dynamic_cast<IIOCContainerHolder*>(&item))
    {
        // The container fill comes second and wins.
        if (std::shared_ptr<IOCContainer> container = holder->GetIOCContainer())
            DI::Inject(*target, *container);
    }
}

void InitializableCollection::Item_OnInitialized(IInitializableAsync& item)
{
    item.SetEndTime(Now());
    if (const Slot* found = Find(_inProgress, item))
    {
        // Copied, because the removal below invalidates the pointer into _inProgress.
        const Slot slot = *found;
        WriteLog(DisplayText(item) + " done");
        Remove(_inProgress, item);
        if (!Contains(_done, item))
            _done.push_back(slot);
        // Records completion order for shutdown: steps completing as A, B, C are shut down as C,
        // B, A. A report from a step that is not in progress adds nothing here, but still triggers
        // the pass below.
        _initializedStack.push_back(slot);
        WriteLog(DisplayText(item) + " add to initialized stack");
    }
    CheckInitialize();
}

void InitializableCollection::Item_OnInitializeFailed(IInitializableAsync&,
                                                      const InitializableFailedEventArgs& args)
{
    // Nothing further starts; steps already running run on.
    _waiting.clear();
    OnInitializeFailed.Raise(static_cast<IInitializableAsync&>(*this), args);
}

void InitializableCollection::CheckDeinitialize()
{
    DropGone();
    if (!_inProgress.empty())
    {
        const Slot slot = _inProgress.front();
        // Taken off the list before the call, since the step may report at once and re-enter this
        // method. One call handles at most one running step and then goes on to the stack without
        // waiting for its report.
        _inProgress.erase(_inProgress.begin());
        try
        {
            slot.Item->Deinitialize();
        }
        catch (const std::exception& error)
        {
            // No stack trace in C++: the step that threw stands in for it.
            WriteError(std::string("Exception in deinitialization process: ") + error.what() + "\n" +
                       DisplayText(*slot.Item));
        }
    }
    if (!_initializedStack.empty())
    {
        const Slot top = _initializedStack.back();
        // Popped before the call, so a report from inside Deinitialize() continues with the next
        // step down instead of this one.
        _initializedStack.pop_back();
        // Resumes when the step reports OnDeinitialized.
        try
        {
            top.Item->Deinitialize();
        }
        catch (const std::exception& error)
        {
            WriteError(std::string("Exception in deinitialization process: ") + error.what() + "\n" +
                       DisplayText(*top.Item));
        }
        // Also reached after an exception; the next step is then shut down only by a further
        // CheckDeinitialize() call.
        return;
    }
    OnDeinitialized.Raise(static_cast<IInitializableAsync&>(*this));
    WriteLog("InitializableCollection.Deinitialized()");
}

void InitializableCollection::Item_OnDeinitialized(IInitializableAsync& item)
{
    WriteLog(DisplayText(item) + ".Deinitialized()");
    Remove(_done, item);
    // Back in waiting, the step can be started by a later Initialize(); its subscriptions are
    // still in place.
    if (!Contains(_waiting, item))
        _waiting.push_back(MakeSlot(item));
    CheckDeinitialize();
}

void InitializableCollection::Item_OnDeinitializeFailed(IInitializableAsync&,
                                                        const InitializableFailedEventArgs& args)
{
    // Passes the failure on without continuing the shutdown; whoever handles it decides whether to
    // call CheckDeinitialize() again.
    OnDeinitializeFailed.Raise(static_cast<IInitializableAsync&>(*this), args);
}

void InitializableCollection::WriteLog(const std::string& line) const
{
    // Needs both the flag and a callback. Callers build the text either way.
    if (DEBUG && Log)
        Log(line);
}

void InitializableCollection::WriteError(const std::string& line) const
{
    // Errors ignore DEBUG and fall back to the runtime log when no callback is set.
    if (LogError)
        LogError(line);
    else
        Runtime::Log::Error(line);
}

const InitializableCollection::Slot* InitializableCollection::Find(const List& list,
                                                                   const IInitializableAsync& item) const
{
    for (const Slot& slot : list)
    {
        // The result points into the list and is valid until that list changes. Requiring Alive()
        // keeps a destroyed step from matching a new one at the same address.
        if (slot.Item == &item && slot.Alive())
            return &slot;
    }
    return nullptr;
}

bool InitializableCollection::Contains(const List& list, const IInitializableAsync& item) const
{
    return Find(list, item) != nullptr;
}

bool InitializableCollection::Remove(List& list, const IInitializableAsync& item)
{
    // Matches by address alone, so unlike Find() it also removes the slot of a destroyed step.
    auto it = std::find_if(list.begin(), list.end(), [&](const Slot& slot) { return slot.Item == &item; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

std::vector<IInitializableAsync*> InitializableCollection::Items(const List& list)
{
    // A separate list of live steps, so callers can loop over it while the collection's own lists
    // change.
    std::vector<IInitializableAsync*> items;
    items.reserve(list.size());
    for (const Slot& slot : list)
    {
        if (slot.Alive())
            items.push_back(slot.Item);
    }
    return items;
}

void InitializableCollection::DropGone()
{
    auto gone = [](const Slot& slot) { return !slot.Alive(); };
    std::erase_if(_waiting, gone);
    std::erase_if(_inProgress, gone);
    std::erase_if(_done, gone);
    // Without this, shutdown would call Deinitialize() on a destroyed step.
    std::erase_if(_initializedStack, gone);
    std::erase_if(_subscriptions, [](const Subscription& s) { return !s.Step.Alive(); });
}

} // namespace Hollowpine::Core::Architecture
