#pragma once

#include <stdexcept>
#include <string>

// Why a ghost record could not be read. The message is meant for a log line or a tool's error output.
class GhostFormatError : public std::runtime_error
{
public:
    explicit GhostFormatError(const std::string& message) : std::runtime_error(message) {}
};
