// The level progress file: a record encoded to bytes and decoded back in memory, and saved to and
// loaded from the data directory the way the progress manager does it (an atomic replace, a whole
// read). Each benchmark reports the heap allocations of one operation. The record of N levels
// has the first half of them won, as bench/progress-vs-mono builds it for the other serialiser.
// The file benchmarks work in $PROGRESS_BENCH_DIR when it is set, else in a fresh temporary
// directory; the last two benchmarks measure the file system's own part of a save and a load. For
// instruction counts, run it under callgrind: bench/callgrind-progress; for the comparison with
// the other serialiser, bench/progress-vs-mono.
#include "game/flow/LevelDataFile.h"
#include "platform/core/FileRead.h"
#include "platform/store/AtomicFile.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

sky::LevelData record(int levels) {
    const int won = levels / 2;
    std::vector<std::int32_t> stars(static_cast<std::size_t>(levels), 0);
    std::vector<bool> open(static_cast<std::size_t>(levels), false);
    for (int i = 0; i < won; ++i)
        stars[static_cast<std::size_t>(i)] = 3;
    for (int i = 0; i <= won; ++i)
        open[static_cast<std::size_t>(i)] = true;
    return sky::LevelData(std::move(stars), 0, std::move(open), false);
}

/// The directory the file benchmarks write in, made once and removed at exit when it is ours.
const std::filesystem::path& benchDirectory() {
    static const std::filesystem::path directory = [] {
        if (const char* given = std::getenv("PROGRESS_BENCH_DIR")) return std::filesystem::path(given);
        std::string pattern = (std::filesystem::temp_directory_path() / "skybrawl-progress-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        static const std::filesystem::path made = pattern;
        std::atexit([] { std::filesystem::remove_all(made); });
        return made;
    }();
    return directory;
}

// The measured operations, each its own function so that callgrind can count only inside them.
[[gnu::noinline]] std::vector<std::uint8_t> measuredEncode(const sky::LevelData& data) {
    return sky::LevelDataFile::encode(data);
}

[[gnu::noinline]] sky::LevelDataFile::Decoded measuredDecode(std::span<const std::uint8_t> bytes) {
    return sky::LevelDataFile::decode(bytes);
}

[[gnu::noinline]] bool measuredSave(const std::filesystem::path& file, const sky::LevelData& data) {
    return sky::replaceFileAtomically(file, sky::LevelDataFile::encode(data));
}

[[gnu::noinline]] sky::LevelDataFile::Decoded measuredLoad(const std::filesystem::path& file) {
    const sky::FileRead read = sky::readWholeFile(file);
    return read.ok() ? sky::LevelDataFile::decode(read.bytes) : sky::LevelDataFile::Decoded{};
}

/// Runs `operation` once per iteration and reports the allocations it made on average.
template <class Operation> void measure(benchmark::State& state, Operation operation) {
    long counted = 0;
    for (auto _ : state) {
        const long before = sky::bench::allocationsMade();
        benchmark::DoNotOptimize(operation());
        counted += sky::bench::allocationsMade() - before;
    }
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(counted) / static_cast<double>(state.iterations()));
}

void requireRecord(benchmark::State& state, const sky::LevelDataFile::Decoded& decoded,
                   const sky::LevelData& expected) {
    if (decoded.content != sky::LevelDataFile::Content::Record || !(decoded.record == expected))
        state.SkipWithError("the record did not come back as it was written");
}

void BM_Encode(benchmark::State& state) {
    const sky::LevelData data = record(static_cast<int>(state.range(0)));
    measure(state, [&] { return measuredEncode(data); });
}

void BM_Decode(benchmark::State& state) {
    const sky::LevelData data = record(static_cast<int>(state.range(0)));
    const std::vector<std::uint8_t> bytes = sky::LevelDataFile::encode(data);
    requireRecord(state, sky::LevelDataFile::decode(bytes), data);
    measure(state, [&] { return measuredDecode(bytes).content; });
}

void BM_SaveToFile(benchmark::State& state) {
    const sky::LevelData data = record(static_cast<int>(state.range(0)));
    const std::filesystem::path file = benchDirectory() / "LevelData.dat";
    measure(state, [&] { return measuredSave(file, data); });
    requireRecord(state, measuredLoad(file), data);
}

void BM_LoadFromFile(benchmark::State& state) {
    const sky::LevelData data = record(static_cast<int>(state.range(0)));
    const std::filesystem::path file = benchDirectory() / "LevelData.dat";
    if (!measuredSave(file, data)) state.SkipWithError("the file could not be written");
    requireRecord(state, measuredLoad(file), data);
    measure(state, [&] { return measuredLoad(file).content; });
}

/// The file system's own part of a save: the atomic replace of bytes encoded beforehand.
void BM_ReplaceFileOnly(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes =
        sky::LevelDataFile::encode(record(static_cast<int>(state.range(0))));
    const std::filesystem::path file = benchDirectory() / "LevelData.dat";
    measure(state, [&] { return sky::replaceFileAtomically(file, bytes); });
}

/// The file system's own part of a load: the whole read, nothing decoded.
void BM_ReadFileOnly(benchmark::State& state) {
    const std::filesystem::path file = benchDirectory() / "LevelData.dat";
    if (!measuredSave(file, record(static_cast<int>(state.range(0)))))
        state.SkipWithError("the file could not be written");
    measure(state, [&] { return sky::readWholeFile(file).ok(); });
}

BENCHMARK(BM_Encode)->Arg(1)->Arg(6)->Arg(20);
BENCHMARK(BM_Decode)->Arg(1)->Arg(6)->Arg(20);
BENCHMARK(BM_SaveToFile)->Arg(1)->Arg(6)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFromFile)->Arg(1)->Arg(6)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplaceFileOnly)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFileOnly)->Arg(6)->Unit(benchmark::kMicrosecond);

// Fixed counts for bench/callgrind-progress, which divides by them.
constexpr int kCountedIterations = 2000;
BENCHMARK(BM_Encode)->Name("counted/BM_Encode")->Arg(1)->Arg(6)->Arg(20)->Iterations(kCountedIterations);
BENCHMARK(BM_Decode)->Name("counted/BM_Decode")->Arg(1)->Arg(6)->Arg(20)->Iterations(kCountedIterations);
BENCHMARK(BM_SaveToFile)
    ->Name("counted/BM_SaveToFile")
    ->Arg(1)
    ->Arg(6)
    ->Arg(20)
    ->Iterations(kCountedIterations / 10);
BENCHMARK(BM_LoadFromFile)
    ->Name("counted/BM_LoadFromFile")
    ->Arg(1)
    ->Arg(6)
    ->Arg(20)
    ->Iterations(kCountedIterations);

} // namespace

BENCHMARK_MAIN();
