#include "game/core/common/MontaroApp.h"
#include "runtime/platform/Application.h"

// Linked into every test program of the game's rooms: they keep files under the game's name.
namespace
{
const bool g_named = Runtime::Application::SetName(MontaroApp::Name).IsOk();
} // namespace
