/*
 * Checks both directions of StoredRenderSettings: Store() copies the global render settings into
 * the component, and activating its object writes the component's values back.
 */
#include "game/startup/StoredRenderSettings.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <gtest/gtest.h>

TEST(StoredRenderSettingsTest, WritesItsLightingWhenCreatedAndStoresTheCurrentOne)
{
    Runtime::Engine engine;
    Runtime::RenderSettings::Reset();
    Runtime::RenderSettings::SetFog(true);
    Runtime::RenderSettings::SetFogColor(Runtime::Color(0.2f, 0.3f, 0.4f, 1));
    Runtime::RenderSettings::SetFogEndDistance(123.0f);
    auto& go = Runtime::CreateGameObject("Track");
    // Inactive while the component is added, so its lighting is not applied until the fields have
    // been filled and changed.
    go.SetActive(false);
    auto& stored = go.AddComponent<StoredRenderSettings>();
    stored.Store();
    EXPECT_TRUE(stored.fog);
    EXPECT_FLOAT_EQ(stored.fogEndDistance, 123.0f);
    stored.fog = false;
    stored.ambientLight = Runtime::Color(0.9f, 0.1f, 0.1f, 1);
    go.SetActive(true); // the track's object comes alive
    EXPECT_FALSE(Runtime::RenderSettings::Fog());
    EXPECT_EQ(Runtime::RenderSettings::AmbientLight(), Runtime::Color(0.9f, 0.1f, 0.1f, 1));
    Runtime::RenderSettings::Reset();
}
