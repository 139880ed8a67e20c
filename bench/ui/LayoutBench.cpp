// The interface toolkit's steady frames, headless: a screen of 300 widgets in nested layout groups
// when nothing changes, and the 10 000-row recycled list scrolled every frame; with the C++ heap
// allocations per frame as a counter.
#include "bench/support/CountingAllocator.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/HorizontalOrVerticalLayoutGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutElement.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/RectMask.h"
#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/ScrollRect.h"

#include <benchmark/benchmark.h>

using namespace Runtime;

namespace
{
GameObject& Child(Scene& scene, GameObject& parent, const char* name)
{
    GameObject& go = scene.CreateGameObject(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.AddComponent<UI::RectTransform>();
    return go;
}

UI::Canvas& ScreenCanvas(Scene& scene)
{
    GameObject& eye = scene.CreateGameObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<UI::RectTransform>();
    UI::Canvas& canvas = root.AddComponent<UI::Canvas>();
    canvas.SetScreenSpace(camera);
    return canvas;
}

// 20 rows of a label background and 14 buttons (each an image with an icon) under a vertical group:
// 20 × (1 + 14) = 300 widgets, 580 graphics, 21 layout groups.
// Arg 0: a steady frame (nothing queued). Arg 1: the whole screen laid out again every frame, as
// after a window resize.
void BM_ThreeHundredWidgetsFrame(benchmark::State& state)
{
    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("Widgets");
    UI::Canvas& canvas = ScreenCanvas(scene);
    GameObject& panel = Child(scene, canvas.GetGameObject(), "Panel");
    auto* panelRect = panel.GetComponent<UI::RectTransform>();
    panelRect->SetAnchors({0, 0}, {1, 1});
    panelRect->SetSizeDelta({0, 0});
    auto& column = panel.AddComponent<UI::VerticalLayoutGroup>();
    column.SetSpacing(4);
    column.SetPadding({8, 8, 8, 8});
    for (int r = 0; r < 20; ++r)
    {
        GameObject& row = Child(scene, panel, "Row");
        row.AddComponent<UI::Image>();
        auto& line = row.AddComponent<UI::HorizontalLayoutGroup>();
        line.SetSpacing(2);
        for (int b = 0; b < 14; ++b)
        {
            GameObject& button = Child(scene, row, "Button");
            button.AddComponent<UI::Image>().SetColor(Color(0.2f, 0.4f, 0.8f, 1));
            button.AddComponent<UI::LayoutElement>().SetPreferredWidth(100);
            GameObject& icon = Child(scene, button, "Icon");
            icon.GetComponent<UI::RectTransform>()->SetSize({24, 24});
            icon.AddComponent<UI::Image>();
        }
    }
    engine.Step();
    canvas.RebuildGraphics();
    engine.Step();
    const size_t before = NewAllocationCount();
    const bool relayout = state.range(0) != 0;
    for (auto _ : state)
    {
        if (relayout)
            UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*panelRect);
        engine.Step();            // the canvas's layout pass: nothing queued
        canvas.RebuildGraphics(); // what a draw walks first: clips, meshes and colours checked
    }
    state.counters["AllocationsPerFrame"] =
        static_cast<double>(NewAllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThreeHundredWidgetsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class Rows final : public UI::IRecyclingListSource
{
public:
    explicit Rows(Scene& scene) : _scene(scene) {}
    int RowCount() const override { return 10000; }
    GameObject& MakeCell(Transform& content) override
    {
        GameObject& cell = _scene.CreateGameObject("Cell");
        cell.GetTransform().SetParent(&content, false);
        cell.AddComponent<UI::RectTransform>();
        cell.AddComponent<UI::Image>();
        return cell;
    }
    void BindCell(GameObject& cell, int row) override
    {
        cell.GetComponent<UI::Image>()->SetColor(row % 2 ? Color(1, 1, 1, 1) : Color(0.9f, 0.9f, 0.9f, 1));
    }

private:
    Scene& _scene;
};

// One row (50 units) further every frame through the wheel, back to the top at the end.
void BM_ScrollTenThousandRows(benchmark::State& state)
{
    Engine engine{EngineOptions{.headless = true}};
    Scene& scene = SceneManager::CreateScene("List");
    UI::Canvas& canvas = ScreenCanvas(scene);
    GameObject& view = Child(scene, canvas.GetGameObject(), "Rows");
    view.GetComponent<UI::RectTransform>()->SetSize({600, 900});
    view.AddComponent<UI::RectMask>();
    GameObject& content = Child(scene, view, "Content");
    auto& scroll = view.AddComponent<UI::ScrollRect>();
    scroll.SetContent(content.GetComponent<UI::RectTransform>());
    scroll.SetMovementType(UI::ScrollRect::MovementType::Clamped);
    auto& list = view.AddComponent<UI::RecyclingList>();
    list.SetRowHeight(50);
    list.SetSource(std::make_shared<Rows>(scene));
    engine.Step();
    auto frame = [&]
    {
        if (list.LastBoundRow() >= 9999)
            list.JumpToRow(0);
        scroll.Scroll(-1);
        engine.Step();
        canvas.RebuildGraphics();
    };
    for (int i = 0; i < 50; ++i)
        frame(); // the pool warms up
    const size_t before = NewAllocationCount();
    for (auto _ : state)
        frame();
    state.counters["AllocationsPerFrame"] =
        static_cast<double>(NewAllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["LiveCells"] = list.LiveCellCount();
}
BENCHMARK(BM_ScrollTenThousandRows)->Unit(benchmark::kMicrosecond);
} // namespace
