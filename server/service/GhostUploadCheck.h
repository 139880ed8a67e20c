#pragma once

#include "game/ghosts/format/GhostRecordFileData.h"

#include <cstdint>
#include <span>
#include <string>

namespace Montaro::Server::GhostUploadCheck
{
// Compressed ghosts above this are refused before anything is inflated.
constexpr size_t MaxCompressedBytes = 256 * 1024;
// Inflating stops here (a 3-minute race is about 10 kB): a small GZIP bomb cannot grow past it.
constexpr size_t MaxUncompressedBytes = 1024 * 1024;
// The ghost's own race time (float seconds) may differ from the claimed whole milliseconds by the
// client's truncation and single-precision rounding, nothing more.
constexpr double RaceTimeToleranceMs = 2.0;

// Empty when the bytes are a readable ghost record with frames, of this user (its low 32 bits, as the
// record keeps them) and of this race time; otherwise the reason for the refusal.
// The record read is left in `parsed` when given.
std::string Check(std::span<const uint8_t> ghostData, uint64_t userId, uint64_t raceTimeMs,
                  GhostRecordFileData* parsed = nullptr);
// The ghost as other players will get it: its racer name held to the name rules (cleaned, or the
// uploader's stored name when it cannot be), re-encoded only when the name had to change.
std::vector<uint8_t> WithCleanRacerName(std::span<const uint8_t> ghostData, GhostRecordFileData record,
                                        const std::string& storedName);
} // namespace Montaro::Server::GhostUploadCheck
