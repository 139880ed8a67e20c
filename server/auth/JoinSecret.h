#pragma once

#include <string>
#include <string_view>

namespace Montaro::Server::JoinSecret
{
// Ten characters from 31 letters and digits that cannot be mistaken for one another (no 0/O, 1/I/L):
// about 49.5 bits, typed easily from a screenshot or read out loud.
constexpr size_t Length = 10;
std::string Generate();
// What a player may type: any case, with spaces or dashes between groups. Empty when it cannot be a
// secret at all, so lookups never reach the store for junk.
std::string Normalize(std::string_view typed);
} // namespace Montaro::Server::JoinSecret
