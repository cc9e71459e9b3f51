// Archive reading beside its baselines: every entry of a generated archive read through
// the file manager beside bare zlib uncompress of the same streams, and the index of a
// 200,000-entry archive opened beside a std::sort of the same keys. The two ratios are
// printed after the runs, and a third on the entries that are only compressed (the same
// work for both sides: the others are also deciphered, which zlib does not do).
#include "app/file/file_mgr.h"
#include "app/file/mem_map_file.h"
#include "app/file/q_pak.h"
#include "bench/ratio_reporter.h"
#include "platform/os/game_path.h"
#include "tools/qpak_writer.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 3000;
constexpr int kIndexEntries = 200000;

struct Fixture {
    fs::path dir;
    std::vector<std::string> names;
    std::vector<tol::tools::QPakEntryBytes> streams;  // the same data, compressed only
    std::vector<size_t> all;                          // every entry by its place in names
    std::vector<size_t> compressedOnly;               // those stored compressed, not enciphered
    std::vector<size_t> wholeCiphered, headCiphered;  // compressed, and enciphered whole or in the head
    std::vector<PakName> indexKeys;                   // table order of the large archive
    std::unique_ptr<CFileMgr> mgr;

    Fixture() {
        std::string tmpl = (fs::temp_directory_path() / "tolclient-pak-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        tol::os::SetGameFolder(dir.string());

        std::mt19937 rng(1234);
        tol::tools::QPakWriter entries;
        for (int i = 0; i < kEntries; ++i) {
            // Sizes from a few hundred bytes to 64 KiB, text-like so zlib has work to do.
            const size_t size = 200 + rng() % (i % 10 == 0 ? 65536 : 8192);
            std::vector<uint8_t> data(size);
            for (size_t k = 0; k < size; ++k)
                data[k] = static_cast<uint8_t>(k % 61 < 40 ? "abcdefghij"[rng() % 10] : rng());
            const std::string name = "data\\sprite\\bench\\f" + std::to_string(i) + ".spr";
            // Mostly compressed; some enciphered whole, some in the leading blocks.
            const uint8_t flags = i % 10 < 7 ? PAK_COMPRESSED : i % 10 < 9 ? 3 : 5;
            entries.Add(name, data, flags);
            all.push_back(names.size());
            if (flags == PAK_COMPRESSED) compressedOnly.push_back(names.size());
            if (flags == 3) wholeCiphered.push_back(names.size());
            if (flags == 5) headCiphered.push_back(names.size());
            names.push_back(name);
            streams.push_back(tol::tools::EncodePakEntry(name, data, PAK_COMPRESSED));
        }
        entries.WriteFile((dir / "entries.qxf").string());
        mgr = std::make_unique<CFileMgr>();
        mgr->AddPak("entries.qxf");

        tol::tools::QPakWriter index;
        for (int i = 0; i < kIndexEntries; ++i) {
            const std::string name =
                "data\\texture\\folder" + std::to_string(rng() % 500) + "\\file" + std::to_string(i) + ".bmp";
            index.Add(name, std::vector<uint8_t>(i % 4, 'x'));
            indexKeys.emplace_back(name);
        }
        index.WriteFile((dir / "index.qxf").string());
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

// One entry through the file manager, and the same stream through bare zlib.
int64_t ReadEntry(benchmark::State& state, size_t i) {
    uint32_t size = 0;
    FileImage image = F().mgr->GetData(F().names[i].c_str(), &size);
    if (!image) state.SkipWithError("entry did not read");
    benchmark::DoNotOptimize(image.get());
    return size;
}

int64_t UncompressStream(benchmark::State& state, size_t i) {
    const auto& s = F().streams[i];
    FileImage image = AllocFileImage(s.realLength);
    uLongf length = s.realLength;
    if (uncompress(image.get(), &length, s.stored.data(), s.compressedLength) != Z_OK)
        state.SkipWithError("zlib failed");
    benchmark::DoNotOptimize(image.get());
    return static_cast<int64_t>(length);
}

const std::vector<size_t>& AllEntries() { return F().all; }
const std::vector<size_t>& CompressedOnly() { return F().compressedOnly; }
const std::vector<size_t>& WholeCiphered() { return F().wholeCiphered; }
const std::vector<size_t>& HeadCiphered() { return F().headCiphered; }

template <int64_t (*Each)(benchmark::State&, size_t), const std::vector<size_t>& (*Which)()>
void BM_Entries(benchmark::State& state) {
    const std::vector<size_t>& which = Which();  // the fixture is built before the timing starts
    int64_t bytes = 0;
    for (auto _ : state)
        for (const size_t i : which) bytes += Each(state, i);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Entries<ReadEntry, AllEntries>)->Name("BM_ReadEveryEntry")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entries<UncompressStream, AllEntries>)
    ->Name("BM_ZlibUncompressSameStreams")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entries<ReadEntry, CompressedOnly>)->Name("BM_ReadCompressedOnlyEntries")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entries<UncompressStream, CompressedOnly>)
    ->Name("BM_ZlibUncompressCompressedOnly")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entries<ReadEntry, WholeCiphered>)->Name("BM_ReadWholeCipheredEntries")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entries<UncompressStream, WholeCiphered>)
    ->Name("BM_ZlibUncompressWholeCiphered")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entries<ReadEntry, HeadCiphered>)->Name("BM_ReadHeadCipheredEntries")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entries<UncompressStream, HeadCiphered>)
    ->Name("BM_ZlibUncompressHeadCiphered")
    ->Unit(benchmark::kMillisecond);

void BM_OpenIndex200k(benchmark::State& state) {
    F();
    for (auto _ : state) {
        CMemMapFile file("index.qxf");
        CQPak pak;
        if (!pak.Open(&file) || pak.GetCount() != kIndexEntries) state.SkipWithError("archive did not open");
        benchmark::DoNotOptimize(pak.GetIndex().data());
    }
}
BENCHMARK(BM_OpenIndex200k)->Unit(benchmark::kMillisecond);

void BM_SortSameKeys(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<PakName> keys = f.indexKeys;
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_SortSameKeys)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    tol::bench::RatioReporter reporter;
    if (!tol::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    if (const double t = reporter.Ratio("BM_ReadEveryEntry", "BM_ZlibUncompressSameStreams"))
        std::printf("entry-read throughput: %.2f of bare zlib uncompress on the same streams\n", 1 / t);
    if (const double t = reporter.Ratio("BM_ReadCompressedOnlyEntries", "BM_ZlibUncompressCompressedOnly"))
        std::printf("entry-read throughput, compressed-only entries: %.2f of bare zlib uncompress\n", 1 / t);
    if (const double t = reporter.Ratio("BM_ReadWholeCipheredEntries", "BM_ZlibUncompressWholeCiphered"))
        std::printf("entry-read throughput, entries enciphered whole: %.2f of bare zlib uncompress\n", 1 / t);
    if (const double t = reporter.Ratio("BM_ReadHeadCipheredEntries", "BM_ZlibUncompressHeadCiphered"))
        std::printf("entry-read throughput, entries enciphered in the head: %.2f of bare zlib uncompress\n", 1 / t);
    if (const double t = reporter.Ratio("BM_OpenIndex200k", "BM_SortSameKeys"))
        std::printf("index-open time (200,000 entries): %.2f x std::sort of the same keys\n", t);
    benchmark::Shutdown();
    return 0;
}
