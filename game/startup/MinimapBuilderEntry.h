#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Transform.h"

// Hands the minimap its reference points: the race's minimap picture number ("Minimap") and, once
// the car's minimap source exists, the track's minimap centre as its zero point.
class MinimapBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry
{
public:
    void Initialize() override;
    void Deinitialize() override {}

    const Hollowpine::Core::Architecture::InitializeRequire* GetInitializeRequire() const override;
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

private:
    Runtime::Routine Build();

    Runtime::Ref<Runtime::Transform> _playerTransform; // injected "Player"
    Runtime::Ref<Runtime::Transform> _minimapCenter;   // injected "MinimapCenter"
};
