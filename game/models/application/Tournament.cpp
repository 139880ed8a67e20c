/*
 * Sorts an instant into waiting, active or expired; From is tested first, then To.
 */
#include "game/models/application/Tournament.h"

namespace Montaro::Models::Application
{
Tournament::Status Tournament::GetStatus(Runtime::DateTime nowUtc) const
{
    if (nowUtc < From)
        return Status::Waiting;
    if (nowUtc > To)
        return Status::Expired;
    return Status::Active;
}
} // namespace Montaro::Models::Application
