#pragma once

#include <string>

namespace Runtime
{

// One binding as written in an action description. A composite binding ("1DAxis", "2DVector") is
// followed by its parts, each naming its role ("negative", "positive", "up"...) in `name`.
struct InputBinding
{
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    // Control-scheme groups, separated by ';'.
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

} // namespace Runtime
