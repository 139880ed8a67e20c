/*
 * Builds trees of rects in a headless engine and compares where they end up. Tests create objects
 * under a parent, let a layout act on them, then express a rect in an ancestor's coordinates and
 * check it against the expected one.
 */
#pragma once

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

// A headless engine and a scene to build rect trees in.
class UiLayoutFixture : public ::testing::Test
{
protected:
    // With a null parent the object stays at the top of the scene. Passing false to SetParent
    // keeps its local values instead of its world position.
    Runtime::GameObject& Make(const char* name, Runtime::GameObject* parent = nullptr)
    {
        Runtime::GameObject& go = scene.CreateGameObject(name);
        if (parent)
            go.GetTransform().SetParent(&parent->GetTransform(), false);
        return go;
    }
    Runtime::UI::RectTransform& MakeRect(const char* name, Runtime::GameObject* parent, Runtime::Vector2 size)
    {
        return Make(name, parent).AddComponent<Runtime::UI::RectTransform>(size);
    }
    // The rect's lower-left and upper-right corners in the coordinates of `ancestor`'s object.
    static Runtime::UI::Rect RectIn(const Runtime::UI::RectTransform& rect,
                                    const Runtime::UI::RectTransform& ancestor)
    {
        const Runtime::UI::Rect r = rect.GetRect();
        // Each corner goes from the rect's own space to world space and from there into the
        // ancestor's. Two opposite corners describe the result only while no rotation lies between
        // the two objects.
        const Runtime::Vector3 min =
            ancestor.GetTransform().InverseTransformPoint(rect.GetTransform().TransformPoint({r.x, r.y, 0}));
        const Runtime::Vector3 max = ancestor.GetTransform().InverseTransformPoint(
            rect.GetTransform().TransformPoint({r.XMax(), r.YMax(), 0}));
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    // Declared before the scene so that the engine exists when CreateScene runs.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("UiTest");
};

// Compares with a small tolerance, since going through world space and back leaves rounding
// errors.
inline void ExpectRect(const Runtime::UI::Rect& actual, const Runtime::UI::Rect& expected,
                       const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}
