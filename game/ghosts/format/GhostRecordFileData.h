#pragma once

#include "game/ghosts/format/GhostMovementFrame.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Montaro::Models::Application
{
struct CarData;
class UserAvatar;
} // namespace Montaro::Models::Application

// A recorded run with the racer's identity and the car's look, and its binary form: the "GhR6" layout,
// GZIP-compressed for transport. Readers take versions 1 to 6; the writer always writes version 6.
class GhostRecordFileData
{
public:
    static constexpr int CurrentVersion = 6;
    static constexpr size_t FrameBytes = 13;

    int RacerId = 0;
    std::string RacerName;
    uint64_t RacerNumberData = 0;
    int CarId = 0;
    int CarSkinID = 0;
    int CarColorPrimaryId = 0;
    int CarColorSecondaryId = 0;
    int CarColorTertiaryId = 0;
    int CarDecalID = 0;
    int CarDecalPositionsVariantID = 0;
    int CarRoofDecorationID = 0;
    int CarRoofDecorationPositionsVariantID = 0;
    float RaceTime = 0.0f;
    std::vector<GhostMovementFrame> Frames;

    // The transport form (same as GetFormatedDataBinary). Throws std::invalid_argument without frames.
    // "Formated" is the design's spelling of both names; keep it.
    static std::vector<uint8_t> GetFormatedData(const GhostRecordFileData& data);
    static std::vector<uint8_t> GetFormatedDataBinary(const GhostRecordFileData& data);
    // The version-6 layout before compression.
    static std::vector<uint8_t> WriteUncompressed(const GhostRecordFileData& data);

    // None for an empty input (nothing is decompressed). Throws GhostFormatError on anything unreadable:
    // "Invalid input format" for a wrong signature, otherwise a message naming what is wrong.
    static std::optional<GhostRecordFileData> Parse(std::span<const uint8_t> bytes);
    static GhostRecordFileData ParseBinary(std::span<const uint8_t> bytes, int* versionRead = nullptr);
    static GhostRecordFileData ReadUncompressed(std::span<const uint8_t> bytes, int* versionRead = nullptr);

    // Game-side conversions to the player models (defined in game/ghosts/GhostRecordFileDataModels.cpp).
    static std::shared_ptr<Montaro::Models::Application::CarData> GetCarData(const GhostRecordFileData& data);
    static std::shared_ptr<Montaro::Models::Application::UserAvatar>
    GetUserAvatar(const GhostRecordFileData& data);
};
