/*
 * Asks the music player, if there is one, for its default track.
 */
#include "game/audio/PlayMusic.h"

#include "game/audio/AmbientMusicPlayer.h"

void PlayMusic::Play()
{
    if (AmbientMusicPlayer* player = AmbientMusicPlayer::Instance())
        player->PlayDefault();
}
