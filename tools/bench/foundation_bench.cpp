/*
 * Measures three basic costs apart from any one scene: looking up a text, rebuilding a long list
 * and answering a server request. Each benchmark sets up its own session before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "core/scene/list_view.h"
#include "core/scene/widgets.h"
#include "tools/drive/session.h"

namespace sixfold {
namespace {

void text_lookup(benchmark::State& state) {
    drive::Session session;
    session.game().InitScene(ENUM_SCENE::TITLE);
    const Texts& texts = session.game().texts;
    int step = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // 37 and 582 share no factor, so the steps visit all 582 texts before one repeats, in
        // jumps and not in sequence.
        step = (step + 37) % 582;
        benchmark::DoNotOptimize(texts.getText(ENUM_UI::LOGO + step));
    }
}
BENCHMARK(text_lookup);

/// A card of twelve nodes: itself, five pictures and six labels.
Node& makeCard(Node& parent) {
    Node& card = parent.addChild("Card").setSize({200, 260}).setImage("02_image/050_ui/card");
    for (int i = 0; i < 5; ++i) card.addChild(numbered("Img", i)).setImage("02_image/050_ui/star");
    for (int i = 0; i < 6; ++i) card.addChild(numbered("Text", i)).setTextId(ENUM_UI::STR + i);
    return card;
}

void list_rebuild(benchmark::State& state) {
    drive::Session session;
    Node& root = session.scene().root();
    Node& view = root.addChild("View").setSize({1000, 800});
    view.addChild("ScrollPanel").setSize({1000, 800});
    ListView list(view, makeCard(root), 5);
    for ([[maybe_unused]] auto iteration : state) {
        list.rebuild(300, [](Node& cell, std::size_t i) {
            // "Text0" and "Img0" are names that makeCard() gave the card's children, so the two
            // must change together.
            cell.setName(numbered("Item_", i))["Text0"].setNumber(i);
            cell["Img0"].setImage("02_image/021_item/1");
        });
        // Freed within the timed loop, so the old cells do not pile up from one rebuild to the
        // next and their end is part of the cost.
        root.freeDestroyed();
    }
}
BENCHMARK(list_rebuild)->Unit(benchmark::kMillisecond);

void server_request(benchmark::State& state) {
    drive::Session session;
    session.signUp("bench1");
    // The form is built once, so the loop times the request alone.
    const Form form = session.game().accountForm();
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(session.call("0400_main.php", form));
}
BENCHMARK(server_request)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sixfold
