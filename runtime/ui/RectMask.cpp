/*
 * Bumps the shared component epoch whenever a mask is made or destroyed.
 */
#include "runtime/ui/RectMask.h"

#include "runtime/ui/detail/ComponentEpoch.h"

namespace Runtime::UI
{

RectMask::RectMask()
{
    ComponentEpoch::Bump();
}

RectMask::~RectMask()
{
    ComponentEpoch::Bump();
}

} // namespace Runtime::UI
