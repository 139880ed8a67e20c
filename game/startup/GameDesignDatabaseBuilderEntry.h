#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "runtime/core/Routine.h"

// Registers the "GDD" database of the application registry for the menu's screens.
class GameDesignDatabaseBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry
{
public:
    void Initialize() override;
    void Deinitialize() override {}

private:
    Runtime::Routine Build();
};
