/*
 * Measures the battle twice over: the simulation alone, step by step, and the drawing of a fight
 * in full swing. The step benchmarks share one loop that starts a new fight, untimed, whenever the
 * last one ends. The frame benchmarks share another, which reopens the same fight every hundred
 * frames and differs only in where the clock starts.
 */
#include <benchmark/benchmark.h>

#include <optional>

#include "scenes/battle/scene/battle.h"
#include "scenes/battle/sim/builtin_battles.h"
#include "scenes/battle/sim/fight.h"
#include "scenes/battle/sim/placement.h"
#include "tools/drive/session.h"

namespace sixfold::battle {
namespace {

/// The test battle's units, over and over. Their copies have no heroes.
HandOver testArmiesOf(std::size_t units) {
    HandOver armies = setTest();
    const std::size_t models = armies.sUnit.size();
    while (armies.sUnit.size() < units) {
        // `models` keeps its first value while the list grows, so the copies go round the original
        // units: with 5 of them, the units at 5 and 6 copy those at 0 and 1.
        unitStr copy = armies.sUnit[armies.sUnit.size() % models];
        copy.idx = std::ssize(armies.sUnit);
        copy.mainHeroIdx = kNone;
        armies.sUnit.push_back(copy);
    }
    return armies;
}

/// There are too few tiles for them, so each side stands in columns of six from the front tiles backwards.
void placeDirectly(Battlefield& field) {
    int own = 0, enemies = 0;
    for (Unit& unit : field.gUnit) {
        const int place = unit.own() ? own++ : enemies++;
        // The sides are counted apart, so both fill up alike. Place 13 is column 2, row 1: x is
        // 380 + 480 = 860, or -860 for an own unit, and y is -60 - 140 = -200.
        const int column = place / 6;
        const auto x = static_cast<float>(380 + 240 * column);
        onFieldUnit(field, unit, {unit.own() ? -x : x, static_cast<float>(-60 - 140 * (place % 6))},
                    UNIT_STATE::ONFIELD);
    }
}

/// One step an iteration, through whole fights, one seed after another.
void stepThroughFights(benchmark::State& state, const HandOver& armies, void (*place)(Battlefield&)) {
    constexpr int kLongestFight = 20'000;
    BattleListener nobody;
    SeededDice dice(1);
    std::optional<Battlefield> field;
    int steps = 0, fights = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // The order of the tests matters: an empty field is caught before it is read, and a step
        // is counted only in a running fight. A fight that does not end is replaced after 20,000
        // steps.
        if (!field || !field->fighting || ++steps == kLongestFight) {
            state.PauseTiming();
            // The dice are not reset between fights, so each new one continues their sequence.
            place(field.emplace(armies, BattleKind::Test, BattleOptions{}, TypeTables{}, dice, nobody));
            startFightUnit(*field);
            steps = 0;
            ++fights;
            state.ResumeTiming();
        }
        stepFight(*field, frameSeconds(field->options.setSpeed));
    }
    state.counters["fights"] = fights;
}

void fight_step(benchmark::State& state) {
    stepThroughFights(state, setTest(), setAutoArrangementUnit);
}
BENCHMARK(fight_step)->Unit(benchmark::kMicrosecond);

void crowded_fight_step(benchmark::State& state) {
    stepThroughFights(state, testArmiesOf(state.range(0)), placeDirectly);
}
// Named like the plain benchmark, so that the sizes are listed beside it as fight_step/24 and
// fight_step/48.
BENCHMARK(crowded_fight_step)->Name("fight_step")->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

enum class Timed { WholeFrame, DrawCallsOnly };

/// Always the same fight, from just after the lines have met.
void openMidFight(drive::Session& session) {
    constexpr int kFramesToMelee = 420;
    // The reset of the game's random numbers comes before the scene opens, so that nothing left
    // from the previous fight alters this one.
    session.game().random = Random(1);
    session.engine().openScene("030_battle");
    session.stepUntil([&] { return session.idle(); }, kFramesToMelee);
    static_cast<battle&>(session.scene()).setStart();
    for (int frame = 0; frame < kFramesToMelee; ++frame) session.step();
    // One frame is drawn here, while the caller has the timing paused, so that work done only for
    // a first frame stays out of the figures.
    session.window().draw();
    session.window().finish();
}

void drawMidFight(benchmark::State& state, Timed timed) {
    constexpr int kFramesOfMelee = 100;
    drive::Session session;
    Window& window = session.window();
    int frames = 0;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        if (frames++ % kFramesOfMelee == 0) openMidFight(session);
        // Exactly one of the two resumes runs in each turn. The whole frame counts step, paint and
        // present; the other case starts the clock only once the draw list is ready.
        if (timed == Timed::WholeFrame) state.ResumeTiming();
        session.step();
        const DrawList& frame = window.paint();
        if (timed == Timed::DrawCallsOnly) state.ResumeTiming();
        window.present(frame);
        window.finish();
    }
}

void frame_battle(benchmark::State& state) {
    drawMidFight(state, Timed::WholeFrame);
}
BENCHMARK(frame_battle)->Unit(benchmark::kMillisecond);

void frame_battle_floor(benchmark::State& state) {
    drawMidFight(state, Timed::DrawCallsOnly);
}
BENCHMARK(frame_battle_floor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sixfold::battle
