/*
 * Lets the home screen report its button clicks as events without knowing who handles them.
 */
#pragma once

#include "runtime/core/Event.h"

class IMainMenuWindowView
{
public:
    virtual ~IMainMenuWindowView() = default;
    Runtime::Event<> OnQuickRaceClicked;
    Runtime::Event<> OnCustomRaceClicked;
    Runtime::Event<> OnGarageClicked;
    Runtime::Event<> OnJoinTournamentClicked;
};
