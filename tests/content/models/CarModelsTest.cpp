/*
 * Builds car bodies by template number and checks their meshes, materials and colours. The first
 * test walks every template and collects a coarse size signature of each, to prove that no two
 * share it. The second recolours one body through a palette of three colours and reads the
 * materials back.
 */
#include "content/models/CarModels.h"
#include "game/models/application/Colors.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Material.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshFilter.h"
#include "runtime/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using namespace Montaro::Models::Application;

TEST(CarModelsTest, EveryTemplateHasItsOwnShapeWithColourSlotsAndBrakeLights)
{
    Runtime::Engine engine;
    // A signature is the vertex count plus the length and height in whole hundredths, so a length
    // of 4.256 is stored as 425. The set drops duplicates: two templates clash only when all three
    // numbers agree, and the size check at the end then falls short.
    std::set<std::tuple<size_t, int, int>> shapes;
    for (int id = 0; id < CarModels::TemplateCount; ++id)
    {
        auto& car = Runtime::CreateGameObject("Car");
        auto& body = Runtime::CreateGameObject("Body");
        body.GetTransform().SetParent(&car.GetTransform(), false);
        Runtime::MeshRenderer& renderer = CarModels::Build(body, id);
        ASSERT_EQ(renderer.SharedMaterials().size(), 4u) << id;
        const Runtime::Mesh* mesh =
            renderer.GetGameObject().GetComponent<Runtime::MeshFilter>()->SharedMesh().get();
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->SubMeshCount(), 4u);
        // Slots 0 to 2 must hold triangles; the fourth has to exist but may be empty.
        for (size_t slot = 0; slot < 3; ++slot)
            EXPECT_GT(mesh->SubMeshes()[slot].indexCount, 0u) << "template " << id << " slot " << slot;
        // Low-poly: a car stays a few hundred triangles.
        EXPECT_LT(mesh->Indices().size() / 3, 2000u);
        const Runtime::Bounds bounds = mesh->GetBounds();
        shapes.emplace(mesh->Vertices().size(), static_cast<int>(bounds.Size().z * 100.0f),
                       static_cast<int>(bounds.Size().y * 100.0f));
        EXPECT_NE(body.GetTransform().Find("Lamps"), nullptr) << id;
        // Compares addresses: the lookup must return the very renderer that Build made.
        EXPECT_EQ(CarModels::FindRenderer(body), &renderer);
    }
    EXPECT_EQ(shapes.size(), static_cast<size_t>(CarModels::TemplateCount));
}

TEST(CarModelsTest, ColoursComeFromThePaletteAndMinusOneKeepsTheSlot)
{
    Runtime::Engine engine;
    ColorsPalette palette;
    palette.AddColor(ColorData{0, 100, Runtime::Color(1, 0, 0, 1)});
    palette.AddColor(ColorData{1, 101, Runtime::Color(0, 1, 0, 1)});
    palette.AddColor(ColorData{2, 102, Runtime::Color(0, 0, 1, 1)});
    Colors colors(palette);
    auto& body = Runtime::CreateGameObject("Body");
    Runtime::MeshRenderer& renderer = CarModels::Build(body, 3);
    // Colour ids for slots 0, 1 and 2: id 2 is blue and id 1 green, so swapped slots would show.
    CarModels::ApplyColors(renderer, colors, 2, 1, -1);
    auto color = [&](size_t slot) { return renderer.SharedMaterials()[slot]->GetColor("_Color"); };
    EXPECT_EQ(color(0), Runtime::Color(0, 0, 1, 1));
    EXPECT_EQ(color(1), Runtime::Color(0, 1, 0, 1));
    EXPECT_EQ(color(2), CarModels::DefaultColor(CarModels::ThrustersSlot));
}
