#pragma once

#include "runtime/core/Component.h"

// Plays the default (menu) music when the scene calls Play, for example as a menu opens.
class PlayMusic : public Runtime::Component
{
public:
    void Play();
};
