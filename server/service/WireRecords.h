#pragma once

#include "game/models/dto/Tournament.h"
#include "game/models/dto/UserProfile.h"
#include "server/store/StoreRecords.h"

#include <string>

namespace Montaro::Server::WireRecords
{
Montaro::Models::DTO::UserProfile ToWire(const UserRecord& user);
// The join secret and the link that carries it only when `showSecret`; empty otherwise.
Montaro::Models::DTO::Tournament ToWire(const TournamentRecord& tournament, bool showSecret,
                                        const std::string& deepLinkBase);
std::string DeepLink(const std::string& base, const std::string& secret);
} // namespace Montaro::Server::WireRecords
