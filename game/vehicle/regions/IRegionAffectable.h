#pragma once

class ModulesController;

// What a region acts on: a car, reached through its modules.
class IRegionAffectable
{
public:
    virtual ~IRegionAffectable() = default;
    virtual ::ModulesController* ModulesController() const = 0;
};
