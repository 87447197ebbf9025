// Cost of the UI's per-frame work on a debug-menu-sized canvas: layout plus drawing, and pointer
// raycasts.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// A list of `rows` buttons with best-fit labels in a fitted grid, as the debug menu builds it.
void BuildList(int rows) {
    Canvas* canvas = UI::CreateCanvas("Menu");
    // Anchored along the canvas's top edge with no height of its own; the fitter below supplies it
    // from the grid's preferred size.
    RectTransform* grid = UI::CreateRect("Grid", canvas->rectTransform(), {0, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // With one column, 20 rows need 20 * 50 + 19 * 10 = 1190 units of height and 100 rows need
    // 5990.
    g->SetCellSize({380, 50});
    g->SetSpacing({0, 10});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(1);
    grid->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) {
        RectTransform* row = UI::CreateRect("Row", grid, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        row->gameObject()->AddComponent<Image>();
        row->gameObject()->AddComponent<Button>();
        RectTransform* label = UI::CreateRect("Text", row, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* t = label->gameObject()->AddComponent<Text>();
        t->SetText("Debug entry " + std::to_string(i));
        // Best fit has to choose a size between 5 and 40 for each label, which makes text part of
        // the layout cost.
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextMinSize(5);
        t->SetResizeTextMaxSize(40);
        t->SetAlignment(TextAnchor::MiddleCenter);
    }
}

void BM_LayoutAndBuild(benchmark::State& state) {
    Screen::SetSize(1242, 2208);
    World world;
    BuildList(static_cast<int>(state.range(0)));
    UIDrawList list;
    // An untimed build takes the first layout and the initial growth of the list's storage; the
    // loop then reuses the same list.
    UISystem::Build(list);
    for (auto _ : state) {
        UISystem::Build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // A quad takes four vertices, so 400 vertices count as 100. Both counters describe the list as
    // the last build left it.
    state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_LayoutAndBuild)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Screen::SetSize(1242, 2208);
    World world;
    BuildList(static_cast<int>(state.range(0)));
    // No frame is stepped or built here, so the rectangles must be laid out before the raycasts.
    // Once is enough, as nothing in the loop changes them.
    UISystem::UpdateLayout();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        // x is the middle of the 1242-wide screen. The point stays fixed, so iterations repeat the
        // same query, and `hits` outlives them so its storage can be reused.
        UISystem::Raycast({621, 2000}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_Raycast)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
