// Saving and loading a 1,000-entity scene state through the file backend with each serializer
// (0 JSON, 1 binary, 2 XML), beside writing and reading the same bytes with plain stdio (and
// fsync for the write), in the same run. The backend's cost over the baseline is the serializer
// plus the crash-safe replace (temporary file, rename, folder flush).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "persistence/FileSaveService.h"
#include "persistence/scene/TransformData.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSettings.h"

namespace {

// The benchmark argument is an index into this array, so the DenseRange(0, 2) registrations below
// must stay within its length. The same string is written as "$type" into the config and shown as
// the row's label.
const char* const kSerializers[] = {"JsonSerializer", "BinarySerializer", "XmlSerializer"};

// Builds one object holding a member per entity, each wrapping a single transform. The values vary
// with the index: entity-3 sits at (3, 1.5, -3), turned by Euler(0, 3, 0), at unit scale.
persistence::SaveValue SceneState(int entities) {
    persistence::SaveObject collection;
    // One more than the entities, for the scene index appended after the loop.
    collection.members.reserve(static_cast<size_t>(entities) + 1);
    for (int i = 0; i < entities; ++i) {
        float f = static_cast<float>(i);
        persistence::TransformData placement({f, f * 0.5f, -f}, platform::Quat::Euler(0, f, 0), {1, 1, 1});
        collection.members.emplace_back("entity-" + std::to_string(i),
                                        persistence::SaveObject{"", {{"persistence::SaveableTransform", placement.ToSaveValue()}}});
    }
    collection.members.emplace_back("lastSceneBuildIndex", int32_t{2});
    return collection;
}

// An engine whose content names the serializer and whose data folders are temporary.
class SaveBench {
public:
    explicit SaveBench(const char* serializer) {
        // mkdtemp overwrites the six X's in place, so it needs this writable string; each
        // SaveBench gets a folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "squad-bench-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "content" / "Configs");
        // The temporary stream closes at the end of this statement, so the config is complete on
        // disk before the engine is created below.
        std::ofstream(root_ / "content" / "Configs" / "SaveConfig.json")
            << R"({"Serializer": {"$type": ")" << serializer << R"("}})";
        platform::EngineSettings settings;
        settings.contentRoot = (root_ / "content").string();
        settings.applicationDataPath = root_ / "app";
        settings.persistentDataPath = root_ / "persistent";
        engine_ = std::make_unique<platform::Engine>(settings);
    }
    // The engine goes first, while its folders still exist. Left to member destruction it would
    // outlive remove_all, which runs in this body.
    ~SaveBench() {
        engine_.reset();
        std::filesystem::remove_all(root_);
    }
    // Constructed before the constructor body creates the engine and destroyed after the engine is
    // gone, so neither step can count on a live engine.
    persistence::FileSaveService service;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<platform::Engine> engine_;
};

// Reads the bytes unformatted, so whitespace and line ends survive. A file that can't be opened
// gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_SaveSceneState(benchmark::State& state) {
    SaveBench bench(kSerializers[state.range(0)]);
    // Built once outside the loop, so the timing covers saving the tree and not making it.
    const persistence::SaveValue scene = SceneState(1000);
    const std::string path = bench.service.GetFullPath("SaveData");
    // Every iteration saves to the same path, so from the second one on a file is already there to
    // be replaced.
    for (auto _ : state) bench.service.SaveTree(path, scene);
    state.SetLabel(kSerializers[state.range(0)]);
    // Read after the loop, since the file exists only once a save has run.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_LoadSceneState(benchmark::State& state) {
    SaveBench bench(kSerializers[state.range(0)]);
    const std::string path = bench.service.GetFullPath("SaveData");
    bench.service.SaveTree(path, SceneState(1000));
    for (auto _ : state) benchmark::DoNotOptimize(bench.service.LoadTree(path));
    state.SetLabel(kSerializers[state.range(0)]);
}

// The serializer's bytes for the same scene written with fopen, fwrite, fflush, fsync, fclose.
void BM_Baseline_StdioFsyncWrite(benchmark::State& state) {
    SaveBench bench(kSerializers[state.range(0)]);
    const std::string path = bench.service.GetFullPath("SaveData");
    bench.service.SaveTree(path, SceneState(1000));
    // The real service produces the file once, untimed, so this baseline writes exactly as many
    // bytes as that serializer does.
    const std::string bytes = FileBytes(path);
    const std::string plain = (bench.Root() / "plain.sav").string();
    for (auto _ : state) {
        // Mode "wb" truncates the same file each time; there is no temporary file or rename here.
        FILE* file = std::fopen(plain.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        // fflush must come before fsync: it hands stdio's own buffer to the kernel, and fsync can
        // only flush what the kernel already has.
        std::fflush(file);
        fsync(fileno(file));
        std::fclose(file);
    }
    state.SetLabel(kSerializers[state.range(0)]);
}

// The same bytes read back with fopen and fread.
void BM_Baseline_StdioRead(benchmark::State& state) {
    SaveBench bench(kSerializers[state.range(0)]);
    const std::string path = bench.service.GetFullPath("SaveData");
    bench.service.SaveTree(path, SceneState(1000));
    // Sized to the whole file before timing, so one fread takes everything and the loop doesn't
    // pay for the allocation.
    std::string buffer(std::filesystem::file_size(path), '\0');
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
        std::fclose(file);
    }
    state.SetLabel(kSerializers[state.range(0)]);
}

}  // namespace

// Each DenseRange(0, 2) runs its benchmark with arguments 0, 1 and 2, and each baseline is
// registered right after the benchmark it is compared with.
BENCHMARK(BM_SaveSceneState)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_StdioFsyncWrite)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneState)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_StdioRead)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
