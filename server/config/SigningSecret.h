#pragma once

#include "server/config/ServerSettings.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Montaro::Server::SigningSecret
{
constexpr size_t MinimumBytes = 32;
constexpr const char* GeneratedFileName = "montaro-server.secret";

// The token-signing secret: MONTARO_SERVER_SECRET, else the secret_file, else the generated file in
// `generatedDir` (created with mode 0600 on first start; empty dir = nowhere to keep one, refused).
// Shorter secrets are refused. The secret is never logged; errors name only where it came from.
std::vector<uint8_t> Load(const ServerSettings& settings, const std::filesystem::path& generatedDir);
} // namespace Montaro::Server::SigningSecret
