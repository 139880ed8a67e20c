#pragma once

#include "game/interface/LoadingTipsPresenter.h"

#include <memory>
#include <span>
#include <string_view>

// The game's tips, one a card.
std::span<const char* const> LoadingTipTexts();

// One picture per tip: its text set on a card, painted on first draw and shared by every loading
// screen.
std::shared_ptr<const LoadingTipsPresenter::TipsCatalogue> LoadingTipCards();

// Side of each card, in pixels.
constexpr int LoadingTipCardWidth = 1280;
constexpr int LoadingTipCardHeight = 200;
