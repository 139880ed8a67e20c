#pragma once

#include "game/interface/ProgressView.h"

#include <vector>

namespace Runtime
{
class Component;
class GameObject;
class Scene;
} // namespace Runtime
class ProgressPresenter;

// The game's one loading screen, over its own camera and above every other canvas: the title, a bar
// with its percentage and stage caption following `source` (a component that reports progress), and
// a tip card that changes every few seconds. Without a source (nothing to report) only the first
// stage's caption shows, no bar. Deactivate `Root` when the load is over.
struct LoadingScreen
{
    Runtime::GameObject* Root = nullptr;
    ProgressPresenter* Progress = nullptr;
};
LoadingScreen LoadingScreenTemplate(Runtime::Scene& scene, Runtime::Component* source,
                                    std::vector<ProgressView::Stage> stages);
