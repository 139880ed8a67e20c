// libFuzzer target for the launch URL (a deep link handed to the game): any text is handled or
// ignored, never a crash; only a decimal "testVariant" changes the A/B variant.
#include "fuzz/support/FuzzInput.h"
#include "game/core/common/MontaroApp.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::QuietLog();
    static Runtime::Engine engine(Runtime::EngineOptions{.headless = true});
    static MontaroApp& app =
        Runtime::SceneManager::CreateScene("Boot").CreateGameObject("App").AddComponent<MontaroApp>();
    const std::string url(Fuzz::Text(data, size));
    MontaroApp::TestVariant = 0;
    MontaroApp::SetLaunchURL(url);
    app.HandlerURL();
    return 0;
}
