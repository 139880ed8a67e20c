#pragma once

#include <string>
#include <string_view>

namespace Montaro::Server::AccessLog
{
// The request target with every secret-bearing query value (device token, join secret, passwords)
// replaced by "***", so log lines can be kept and shared.
std::string MaskTarget(std::string_view target);

std::string Line(std::string_view remoteAddress, std::string_view method, std::string_view target, int status,
                 double seconds, size_t responseBytes);
} // namespace Montaro::Server::AccessLog
