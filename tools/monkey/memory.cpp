#include "tools/monkey/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#ifdef __SANITIZE_ADDRESS__
// Of the sanitizer's run-time library.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "scenes/scenes.h"

namespace sixfold::monkey {
namespace {

constexpr const char* kLobby = "040_main";
constexpr int kPatience = 1800;
constexpr int kSecondOfFrames = 30;

std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void settle(drive::Session& session, bool draw) {
    session.stepUntil([&] { return session.idle(); }, kPatience);
    for (int frame = 0; frame < kSecondOfFrames; ++frame) session.stepPatiently();
    if (draw) session.window().draw();
}

// The bytes in use on the main thread's heap, where the game lives; the local server has threads of its
// own. Under the address sanitizer, its allocator's count of everything.
std::int64_t heapBytes() {
#ifdef __SANITIZE_ADDRESS__
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

}  // namespace

MemoryUse measure(drive::Session& session) {
    const Window* window = session.openedWindow();
    return {session.engine().liveNodes(), heapBytes(), residentBytes(),
            window ? static_cast<std::int64_t>(window->textureBytes()) : 0};
}

SceneRounds changeScenes(drive::Session& session, const RoundRules& rules, Monkey* player) {
    const auto visit = [&](const std::string& scene) {
        session.engine().openScene(scene);
        settle(session, rules.draw);
        for (int input = 0; player && input < rules.inputs; ++input) player->act();
    };
    std::vector<std::string> others;
    for (const SceneEntry& entry : allScenes()) {
        if (entry.name != std::string(kLobby)) others.emplace_back(entry.name);
    }
    SceneRounds rounds{static_cast<int>(others.size()) + 1, {}};
    for (int changed = 0; changed < rules.changes;) {
        for (const std::string& scene : others) {
            visit(scene);
            ++changed;
        }
        session.engine().openScene(kLobby);
        settle(session, rules.draw);
        ++changed;
        // The driver's own record of the latest requests is not the game's memory.
        session.wire().sent.clear();
        rounds.afterRound.push_back(measure(session));
    }
    return rounds;
}

}  // namespace sixfold::monkey
