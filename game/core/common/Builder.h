#pragma once

#include "game/core/architecture/IBuilder.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/architecture/InitializableCollection.h"
#include "game/core/common/IProgressable.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Hollowpine::Core::Common
{

// Assembles a scene from its step components: owns the scene's container (which also becomes
// IOCContainer::Global()), hands it to every step, starts the steps through an InitializableCollection,
// averages the progress of the steps that report one, and calls back when the scene is complete.
//
// Set DEBUG, BuildOnStart and InitializableComponent before the object wakes (inside an Instantiate
// batch, or through the constructor).
class Builder : public Runtime::Component, public Architecture::IBuilder, public IProgressable
{
public:
    Builder() = default;
    explicit Builder(std::vector<Runtime::Ref<Runtime::Component>> steps, bool buildOnStart = true)
        : BuildOnStart(buildOnStart), InitializableComponent(std::move(steps))
    {
    }

    bool DEBUG = false;
    bool BuildOnStart = true;
    std::vector<Runtime::Ref<Runtime::Component>> InitializableComponent;

    // Wired in the scene: raised when the build completes. "Builded" is the design's spelling.
    Runtime::Event<> OnBuilded;
    Runtime::Event<> OnUnloaded;

    // Starts the steps unless the scene is already built.
    void Build() override;
    // Shuts the steps down, most recently completed first.
    void Unload();

    const std::function<void()>& Completed() const override { return _completed; }
    void SetCompleted(std::function<void()> completed) override { _completed = std::move(completed); }

    // The mean progress of the steps that report one. Setting it raises nothing.
    float Progress() const override { return _progress; }
    void SetProgress(float progress) override { _progress = progress; }

    bool Initialized() const { return _initialized; }
    Architecture::InitializableCollection& Collection() { return *_collection; }
    const std::shared_ptr<IOCContainer>& GetIOCContainer() const { return _container; }

    void Awake() override;
    void Start() override;

protected:
    virtual void Collection_OnInitialized();
    virtual void Collection_OnDeinitialized();
    virtual void Collection_OnDeinitializeFailed();
    // "Chnaged" is the design's spelling; keep it.
    virtual void Progressable_OnProgressChnaged(const ProgressChangedEventArgs& args);

private:
    struct Progressable
    {
        Runtime::Ref<Runtime::Component> Component;
        IProgressable* Step;
        Runtime::ScopedSubscription Subscription;
    };

    std::string DisplayText() const;

    std::shared_ptr<IOCContainer> _container;
    std::unique_ptr<Architecture::InitializableCollection> _collection;
    std::vector<Progressable> _progressableCollection;
    std::vector<Runtime::ScopedSubscription> _collectionSubscriptions;
    std::function<void()> _completed;
    float _progress = 0.0f;
    bool _initialized = false;
};

} // namespace Hollowpine::Core::Common
