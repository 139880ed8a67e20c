/*
 * Declares the component that stands between a builder and scene listeners, who subscribe through
 * the event accessors and need not know the builder.
 */
#pragma once

#include "game/core/common/Builder.h"
#include "game/core/common/Director.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <string>

namespace Hollowpine::Core::Common
{

// Starts a builder through a Director and forwards its progress to scene-wired notifications.
class Constructor : public Runtime::Component
{
public:
    // The default of false means nothing is built until Construct is called from elsewhere.
    explicit Constructor(Runtime::Ref<Builder> builder = nullptr, bool constructOnStart = false)
        : _constructOnStart(constructOnStart), _builder(std::move(builder))
    {
    }

    Runtime::Event<>& ConstructEvent() { return _construct; }
    Runtime::Event<>& ConstructedEvent() { return _constructed; }
    Runtime::Event<float, const std::string&>& ProgressChangedEvent() { return _progressChanged; }

    void Construct();
    // Passed to the builder as its completion callback.
    void OnConstructed();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool _constructOnStart;
    // May be empty: each use tests it first.
    Runtime::Ref<Builder> _builder;
    Runtime::Event<> _construct;
    Runtime::Event<> _constructed;
    Runtime::Event<float, const std::string&> _progressChanged;
    // Held from Awake to OnDestroy.
    Runtime::ScopedSubscription _progressSubscription;
};

} // namespace Hollowpine::Core::Common
