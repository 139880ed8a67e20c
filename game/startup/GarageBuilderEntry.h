#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "runtime/core/Routine.h"

#include <memory>

namespace Montaro::Models::Application
{
class GameDesignDatabase;
}

// The player's garage: the stored one, or on a first start the default cars of the database.
class GarageBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry
{
public:
    void Initialize() override;
    void Deinitialize() override { Deinitialized(); }

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
    const Hollowpine::Core::Architecture::InitializeRequire* GetInitializeRequire() const override;

private:
    Runtime::Routine Build();

    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> _gdd; // injected
};
