/*
 * Times saving a project to a memory stream, loading it again, and merely copying its bytes as a
 * yardstick for the other two.
 */
#include "platform/memory_stream.h"
#include "tests/support/editor_memory.h"
#include "tests/support/wait.h"

#include <benchmark/benchmark.h>

namespace {

// A failure marks the benchmark as skipped but still returns the stream's bytes. When that happens
// before a benchmark's loop, the loop runs no rounds.
Bytes save(test::EditorMemory& editor, benchmark::State& state)
{
    const auto stream = makeCom<MemoryStream>();
    if (editor.api().MAPI_saveIStream(stream.get()) != S_OK)
        state.SkipWithError("the project was not saved");
    return stream->bytes();
}

void saveProject(benchmark::State& state)
{
    test::EditorMemory editor;
    for ([[maybe_unused]] auto round : state)
        save(editor, state);
}

void loadProject(benchmark::State& state)
{
    test::EditorMemory editor;
    const Bytes project = save(editor, state);
    for ([[maybe_unused]] auto round : state) {
        if (editor.api().MAPI_loadIStream(makeCom<MemoryStream>(project).get()) != S_OK)
            state.SkipWithError("the project was not loaded");
        // Events that the load has posted are handled within the round, so their cost counts.
        test::deliverEvents();
    }
}

void copyProjectBytes(benchmark::State& state)
{
    test::EditorMemory editor;
    const Bytes project = save(editor, state);
    // DoNotOptimize keeps the compiler from dropping the unused copy.
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(Bytes(project));
}

} // namespace

BENCHMARK(saveProject)->Unit(benchmark::kMillisecond);
BENCHMARK(loadProject)->Unit(benchmark::kMillisecond);
BENCHMARK(copyProjectBytes)->Unit(benchmark::kMillisecond);
