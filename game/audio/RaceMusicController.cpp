/*
 * Hands a randomly picked track to the shared music player, and later sends that player back to
 * its default.
 */
#include "game/audio/RaceMusicController.h"

#include "game/audio/AmbientMusicPlayer.h"
#include "runtime/math/Random.h"

void RaceMusicController::Play()
{
    if (_audioClips.empty())
        return;
    AmbientMusicPlayer* player = AmbientMusicPlayer::Instance();
    if (!player)
        return;
    // The index is used unchecked, so this relies on the upper bound being exclusive.
    const int index = Runtime::Random::Global().Range(0, int(_audioClips.size()));
    player->Play(_audioClips[size_t(index)]);
}

void RaceMusicController::Stop()
{
    if (AmbientMusicPlayer* player = AmbientMusicPlayer::Instance())
        player->PlayDefault();
}
