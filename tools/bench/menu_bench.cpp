#include <benchmark/benchmark.h>

#include "engine/ui/scroll_view.h"
#include "server/player.h"
#include "tools/drive/session.h"

namespace sixfold {
namespace {

/// The equipment scene with a thousand pieces of every kind.
void openFullArmoury(drive::Session& session) {
    session.signUp("bench1");
    session.withPlayer([](server::Player& player) {
        player.equipment.clear();
        for (int id = 1; id <= 1000; ++id)
            player.equipment[id] = {.id = id, .kind = 1001 + id % 10 * 10 + id / 10 % 5};
    });
    session.engine().openScene("090_equip");
    session.stepUntil([&] { return session.idle(); }, 300);
}

/// A tap on the sort button: the sort, the thousand new cells and the end of the old ones.
void list_rebuild_equipment(benchmark::State& state) {
    drive::Session session;
    openFullArmoury(session);
    Engine& engine = session.engine();
    const Vec2 button =
        engine.screen.canvasToPixels()(session.scene()["panelMain/Btn/BtnSort"].canvasRect().centre());
    for ([[maybe_unused]] auto iteration : state) {
        for (const auto kind : {InputEvent::Kind::Down, InputEvent::Kind::Up}) {
            engine.input.post({kind, button});
            session.step();
        }
    }
}
BENCHMARK(list_rebuild_equipment)->Unit(benchmark::kMillisecond);

/// A whole drawn frame while that list scrolls.
void frame_menu(benchmark::State& state) {
    drive::Session session;
    openFullArmoury(session);
    ScrollView& list = session.scene()["panelMain/View"].scroll();
    session.window().draw();
    for ([[maybe_unused]] auto iteration : state) {
        list.position() > 0 ? list.drag({0, 30}) : list.scrollToStart();
        session.step();
        session.window().draw();
        session.window().finish();
    }
}
BENCHMARK(frame_menu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sixfold
