#pragma once

#include "game/core/architecture/IDirector.h"

namespace Hollowpine::Core::Common
{

class Director : public Architecture::IDirector
{
public:
    // Sets the builder's Completed to callback, then builds.
    void Construct(Architecture::IBuilder& builder, std::function<void()> callback) override
    {
        builder.SetCompleted(std::move(callback));
        builder.Build();
    }
};

} // namespace Hollowpine::Core::Common
