#include "tools/monkey/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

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

void visit(drive::Session& session, const std::string& scene) {
    session.engine().openScene(scene);
    session.stepUntil([&] { return session.idle(); }, kPatience);
    for (int frame = 0; frame < kSecondOfFrames; ++frame) session.stepPatiently();
}

}  // namespace

MemoryUse measure(drive::Session& session) {
    const struct mallinfo2 heap = mallinfo2();
    return {session.engine().liveNodes(), static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
            residentBytes()};
}

SceneRounds changeScenes(drive::Session& session, int changes) {
    std::vector<std::string> others;
    for (const SceneEntry& entry : allScenes()) {
        if (entry.name != std::string(kLobby)) others.emplace_back(entry.name);
    }
    SceneRounds rounds{static_cast<int>(others.size()) + 1, {}};
    for (int changed = 0; changed < changes;) {
        for (const std::string& scene : others) {
            visit(session, scene);
            ++changed;
        }
        visit(session, kLobby);
        ++changed;
        rounds.afterRound.push_back(measure(session));
    }
    return rounds;
}

}  // namespace sixfold::monkey
