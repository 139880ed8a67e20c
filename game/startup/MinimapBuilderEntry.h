#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Transform.h"

// Hands the minimap its reference points: the player car's minimap source, with the track's minimap
// centre as its zero point, as the map's offset and rotation sources, and the race's minimap picture
// number ("Minimap").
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
