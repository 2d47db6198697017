#include "console/description/prm_ctrl.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

/// A file is parsed once for each path, so every round reads a copy of its own, as a new process would.
void loadBothMaps(benchmark::State& state)
{
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        const QTemporaryDir folder;
        std::filesystem::copy(KV_STAGE_DIR "/KVEDITOR", folder.filePath("KVEDITOR").toStdString(),
                              std::filesystem::copy_options::recursive);
        state.ResumeTiming();

        CPrmCtrl voices;
        CPrmCtrl multi;
        if (!multi.open(CPrmCtrl::Kind::Multi, folder.path())
            || !voices.open(CPrmCtrl::Kind::Voice, folder.path())) {
            state.SkipWithError("a map did not load");
            break;
        }
        multi.linkVoiceMap(voices);
        multi.refreshBlocks();
    }
}

// The parsed copies stay in memory, hence the fixed number of rounds.
BENCHMARK(loadBothMaps)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
