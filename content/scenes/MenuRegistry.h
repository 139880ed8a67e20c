#pragma once

namespace Runtime
{
class Scene;
}

// What the start-up loader leaves in the application registry before the menu, put there when the
// menu is started directly (montaro --scene Menu): the application object, the design database
// from the packed tables and an off-line profile.
void EnsureMenuRegistry(Runtime::Scene& scene);
