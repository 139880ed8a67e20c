/*
 * Contract for running a borrowed builder; the callback is taken by value, so an implementation
 * can keep it.
 */
#pragma once

#include "game/core/architecture/IBuilder.h"

#include <functional>

namespace Hollowpine::Core::Architecture
{

class IDirector
{
public:
    virtual ~IDirector() = default;
    virtual void Construct(IBuilder& builder, std::function<void()> callback) = 0;
};

} // namespace Hollowpine::Core::Architecture
