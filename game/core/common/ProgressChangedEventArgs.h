/*
 * Pairs a progress value with an optional title; the value is stored as given, without clamping to
 * a range.
 */
#pragma once

#include <string>

namespace Hollowpine::Core::Common
{

struct ProgressChangedEventArgs
{
    float Progress = 0.0f;
    // Empty unless given.
    std::string Title;

    explicit ProgressChangedEventArgs(float progress) : Progress(progress) {}
    ProgressChangedEventArgs(float progress, std::string title) : Progress(progress), Title(std::move(title))
    {
    }
};

} // namespace Hollowpine::Core::Common
