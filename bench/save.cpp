// The save store's costs: a commit of a store holding a 20 KB progress text
// (both entries, encrypted, one atomic batch with a durable sync), reading
// it back, and the one-time key derivation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/save/SaveFile.h"
#include "game/save/SaveManager.h"

namespace fs = std::filesystem;

namespace {

struct TempData {
    fs::path dir;
    TempData() {
        std::string tmpl = (fs::temp_directory_path() / "quadrelle-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        engine::Platform::SetDataDir(dir);
    }
    ~TempData() {
        engine::Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A progress text of about 20 KB in the shape the catalogue writes.
std::string ProgressText() {
    std::string t;
    for (int i = 0; t.size() < 20 * 1024; ++i)
        t += "|" + std::to_string(i / 10 + 1) + "-" + std::to_string(i % 10 + 1) + "|True|True|Stars=3|";
    return t;
}

void BM_CommitWith20KBProgress(benchmark::State& state) {
    TempData data;
    SaveManager::ResetForTests();
    auto& store = SaveManager::Instance();
    store.Init();
    store.SaveVariable(ProgressText(), "__LevelManagerData__:bench");
    store.SaveVariable("-1", "unlockWorld");
    store.Commit();  // the key is derived here, once
    for (auto _ : state) benchmark::DoNotOptimize(store.Commit());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(store.GetSave().size()));
    SaveManager::ResetForTests();
}
BENCHMARK(BM_CommitWith20KBProgress)->Unit(benchmark::kMillisecond);

void BM_ReadBack20KBProgress(benchmark::State& state) {
    TempData data;
    SaveManager::ResetForTests();
    SaveManager::Instance().Init();
    SaveManager::Instance().SaveVariable(ProgressText(), "__LevelManagerData__:bench");
    SaveManager::Instance().Commit();
    for (auto _ : state) {
        SaveManager::ResetForTests();
        SaveManager::Instance().Init();
        benchmark::DoNotOptimize(SaveManager::Instance().Names());
    }
    SaveManager::ResetForTests();
}
BENCHMARK(BM_ReadBack20KBProgress)->Unit(benchmark::kMillisecond);

void BM_KeyDerivation(benchmark::State& state) {
    TempData data;
    engine::SaveSettings s;
    s.encrypt = true;
    s.password = engine::Settings::GetString("savePassword");
    engine::SaveFile::Save("entry", std::string("x"), s);
    for (auto _ : state) {
        engine::SaveFile::ForgetKeys();
        benchmark::DoNotOptimize(engine::SaveFile::Load("entry", s));  // derives, then decrypts
    }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);

}  // namespace
