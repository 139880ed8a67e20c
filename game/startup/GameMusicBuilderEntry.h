#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "game/core/common/IProgressable.h"
#include "runtime/core/Event.h"
#include "runtime/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Race;
class RaceMusicController;
struct AudioSettings;

// The race's music: loads the scene's songs ("Music/" + name, one a frame) into the music
// controller, which plays from the countdown's first step and hands back to the menu track at the
// finish.
class GameMusicBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry,
                              public Hollowpine::Core::Common::IProgressable
{
public:
    // An asset by its name, or none when it is missing.
    using AssetLoader = std::function<std::shared_ptr<const AudioSettings>(const std::string& name)>;

    GameMusicBuilderEntry(std::vector<std::string> songs, AssetLoader loader,
                          std::shared_ptr<RaceMusicController> musicController);

    const Hollowpine::Core::Architecture::InitializeRequire* GetInitializeRequire() const override;
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

    void Initialize() override;
    void Deinitialize() override;

    float Progress() const override { return _progress; }
    void SetProgress(float progress) override;

    const std::shared_ptr<RaceMusicController>& MusicController() const { return _musicController; }

private:
    Runtime::Routine Load();

    std::vector<std::string> _songs;
    AssetLoader _loader;
    std::shared_ptr<RaceMusicController> _musicController;
    std::shared_ptr<::Race> _race; // injected
    float _progress = 0.0f;
    Runtime::ScopedSubscription _started;
    Runtime::ScopedSubscription _finished;
    Runtime::ScopedSubscription _countdown;
};
