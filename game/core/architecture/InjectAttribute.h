#pragma once

#include <string>

namespace Hollowpine::Core::Architecture
{

// Marks a member of a class's member table for injection; the empty ID unless one is given.
struct InjectAttribute
{
    std::string ID;

    InjectAttribute() = default;
    explicit InjectAttribute(std::string id) : ID(std::move(id)) {}
};

} // namespace Hollowpine::Core::Architecture
