/*
 * Runs the region's behaviour first, then tells OnEntered listeners.
 */
#include "game/vehicle/regions/FillNitroRegion.h"

namespace Regions
{
void FillNitroRegion::Enter(IRegionAffectable& affectable)
{
    BaseRegion::Enter(affectable);
    _onEntered.Raise();
}
} // namespace Regions
