#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "runtime/core/Routine.h"

// The catalogue of released races, and a new random race selected each time the menu is built.
class RaceCatalogueBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry
{
public:
    void Initialize() override;
    void Deinitialize() override { Deinitialized(); }

private:
    Runtime::Routine Build();
};
