/*
 * Wires step components into one build: Awake creates the container and the collection and gives
 * each component the roles it implements, Build starts the collection, and the collection's events
 * lead back to the handlers here. Progress events from the steps take their own path and cause a
 * new average each time. Awake must come before Build and Unload, which use the collection without
 * a check.
 */
#include "game/core/common/Builder.h"

#include "game/core/architecture/DisplayText.h"
#include "game/core/architecture/IIOCContainerHolder.h"
#include "runtime/core/Log.h"

namespace Hollowpine::Core::Common
{

using Architecture::IInitializableAsync;
using Architecture::InitializableFailedEventArgs;

std::string Builder::DisplayText() const
{
    return Architecture::DisplayText(*this);
}

void Builder::Awake()
{
    _container = std::make_shared<IOCContainer>();
    // Published as the global container before the loop below hands the same one to the steps.
    IOCContainer::SetGlobal(_container);

    _collection = std::make_unique<Architecture::InitializableCollection>();
    _collection->DEBUG = DEBUG;
    _collection->Log = [](const std::string& line) { Runtime::Log::Info(line); };
    _collection->LogError = [](const std::string& line) { Runtime::Log::Error(line); };
    // The handlers capture this, so the subscriptions are kept in a member rather than outliving
    // the builder.
    _collectionSubscriptions.push_back(_collection->OnInitialized.SubscribeScoped(
        [this](IInitializableAsync&) { Collection_OnInitialized(); }));
    _collectionSubscriptions.push_back(_collection->OnDeinitialized.SubscribeScoped(
        [this](IInitializableAsync&) { Collection_OnDeinitialized(); }));
    _collectionSubscriptions.push_back(_collection->OnDeinitializeFailed.SubscribeScoped(
        [this](IInitializableAsync&, const InitializableFailedEventArgs&)
        { Collection_OnDeinitializeFailed(); }));

    _progressableCollection.clear();
    for (const Runtime::Ref<Runtime::Component>& ref : InitializableComponent)
    {
        Runtime::Component* component = ref.Get();
        if (!component)
            continue;
        // The three casts are independent: one component can be an initializable step, a progress
        // source and a container holder at once, or none of these.
        if (auto* item = dynamic_cast<IInitializableAsync*>(component))
            _collection->Add(*item);
        if (auto* progressable = dynamic_cast<IProgressable*>(component))
        {
            Runtime::ScopedSubscription subscription = progressable->OnProgressChanged.SubscribeScoped(
                [this](IProgressable&, const ProgressChangedEventArgs& args)
                { Progressable_OnProgressChnaged(args); });
            _progressableCollection.push_back(Progressable{ref, progressable, std::move(subscription)});
        }
        if (auto* holder = dynamic_cast<Architecture::IIOCContainerHolder*>(component))
            holder->SetIOCContainer(_container);
    }
}

void Builder::Start()
{
    if (BuildOnStart)
        Build();
}

void Builder::Build()
{
    // A finished build is not started again; the flag is cleared once the collection reports its
    // shutdown.
    if (!_initialized)
        _collection->Initialize();
}

void Builder::Unload()
{
    if (DEBUG)
        Runtime::Log::Info(DisplayText() + ".Unload");
    SetProgress(0.0f);
    // Each step raises its own change, so the builder reports 0 once the last one is reset.
    for (Progressable& progressable : _progressableCollection)
    {
        // Step is a plain pointer into the component, so the Ref is tested before each use.
        if (progressable.Component)
            progressable.Step->SetProgress(0.0f);
    }
    _collection->Deinitialize();
}

void Builder::Collection_OnInitialized()
{
    if (DEBUG)
        Runtime::Log::Info(DisplayText() + ".Completed");
    // Set before the notifications, so a handler that calls Build again starts nothing.
    _initialized = true;
    OnBuilded.Raise();
    if (_completed)
        _completed();
}

void Builder::Collection_OnDeinitialized()
{
    _initialized = false;
    if (DEBUG)
        Runtime::Log::Info(DisplayText() + "..Unloaded");
    OnUnloaded.Raise();
}

void Builder::Collection_OnDeinitializeFailed()
{
    // One failing step does not stop the unload.
    _collection->CheckDeinitialize();
}

void Builder::Progressable_OnProgressChnaged(const ProgressChangedEventArgs& args)
{
    // Recomputes the mean from scratch with equal weights: steps at 1.0 and 0.5 give 0.75.
    // Components that are gone drop out of both sum and count, and the count test avoids a
    // division by zero. The title passed on is that of the step that just changed.
    float sum = 0.0f;
    int count = 0;
    for (const Progressable& progressable : _progressableCollection)
    {
        if (!progressable.Component)
            continue;
        sum += progressable.Step->Progress();
        ++count;
    }
    SetProgress(count > 0 ? sum / static_cast<float>(count) : 0.0f);
    OnProgressChanged.Raise(static_cast<IProgressable&>(*this),
                            ProgressChangedEventArgs(_progress, args.Title));
}

} // namespace Hollowpine::Core::Common
