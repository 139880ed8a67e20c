/*
 * Relays a builder's progress and brackets its run with a start and an end notification.
 */
#include "game/core/common/Constructor.h"

namespace Hollowpine::Core::Common
{

void Constructor::Awake()
{
    if (Builder* builder = _builder.Get())
        _progressSubscription = builder->OnProgressChanged.SubscribeScoped(
            [this](IProgressable&, const ProgressChangedEventArgs& args)
            { _progressChanged.Raise(args.Progress, args.Title); });
}

void Constructor::Start()
{
    if (_constructOnStart)
        Construct();
}

void Constructor::OnDestroy()
{
    // The handler captures this, so it must not stay subscribed after destruction.
    _progressSubscription.Reset();
}

void Constructor::Construct()
{
    _construct.Raise();
    // Without a builder only the start notification is raised. The temporary Director suffices
    // because the builder keeps the callback.
    if (Builder* builder = _builder.Get())
        Director().Construct(*builder, [this] { OnConstructed(); });
}

void Constructor::OnConstructed()
{
    _constructed.Raise();
}

} // namespace Hollowpine::Core::Common
