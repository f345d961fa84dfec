// A request on a full record: what reading, checking and saving a record costs each request, and what the
// check before each save costs alone. The record
// holds `letters` letters at their widest, with five rewards each, as a long run of wins past a full box
// leaves it; 11,000 take it near the bound that its reader takes.
//
//   build/release/bin/sixfold-bench --benchmark_filter=full_record_request --benchmark_repetitions=9

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "server/game_server.h"
#include "server/player.h"
#include "server/record_meaning.h"

namespace sixfold {
namespace {

namespace fs = std::filesystem;
using server::Form;
using server::Player;
using server::Reward;
using server::RewardType;

// The most that each field of a letter may hold, so that it is written at its widest.
constexpr int kWidest = 999'999'999;

class FullRecord {
public:
    explicit FullRecord(int letters) {
        std::string pattern = fs::temp_directory_path() / "sixfold-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make " + pattern);
        folder_ = pattern;
        server_.emplace(server::ServerOptions{
            .dataDir = folder_,
            .catalogueDir = fs::read_symlink("/proc/self/exe").parent_path() / "../assets/catalogue",
            .seed = 1,
            .clock = [] { return server::Seconds{1'767'225'600}; }});
        account_ = {{"lType", -1}, {"pId", ""}, {"id", "bench"}, {"pass", "secret of bench"}, {"vType", 0}};
        Form join = account_;
        server_->handle("0120_title_Join.php", join.set({"pass2", "secret of bench"}));
        server_->withPlayer(account_, [&](Player& player) {
            for (int letter = 0; letter < letters; ++letter) {
                const int id = player.newSerial();
                player.posts[id] = {.id = id,
                                    .type = kWidest,
                                    .code = kWidest,
                                    .text = std::string(40, 'X'),
                                    .sentAt = 1'767'225'600,
                                    .attachments = std::vector<Reward>(5, {RewardType::kItem, 56, kWidest})};
            }
        });
    }
    ~FullRecord() {
        server_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    FullRecord(const FullRecord&) = delete;
    FullRecord& operator=(const FullRecord&) = delete;

    Player player() {
        Player copy;
        server_->withPlayer(account_, [&](const Player& saved) { copy = saved; });
        return copy;
    }
    const server::Catalogue& catalogue() const { return server_->catalogue(); }

    std::string request(std::string_view endpoint) {
        Form form = account_;
        return server_->handle(endpoint, form);
    }

private:
    fs::path folder_;
    std::optional<server::GameServer> server_;
    Form account_;
};

void full_record_request(benchmark::State& state) {
    FullRecord record(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(record.request("0500_unit.php"));
}
BENCHMARK(full_record_request)->Arg(100)->Arg(5'000)->Arg(11'000)->Unit(benchmark::kMillisecond);

// The check that each save makes of the record, alone: a copy of it, settled as the reader settles it.
void full_record_check(benchmark::State& state) {
    FullRecord record(static_cast<int>(state.range(0)));
    const Player player = record.player();
    for ([[maybe_unused]] auto iteration : state) server::requireSound(record.catalogue(), player);
}
BENCHMARK(full_record_check)->Arg(100)->Arg(5'000)->Arg(11'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sixfold
