// The save store's costs: a commit of a store holding a 20 KB progress text
// (both entries, encrypted, one atomic batch with a durable sync), reading
// it back, the one-time key derivation (at the current limits, and of an
// entry an older build wrote), and loading a progress that names many
// levels the catalogue does not have (goal: 100,000 in under a second).
#include <benchmark/benchmark.h>

#include <sodium.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/save/SaveFile.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigData.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"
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
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMicrosecond);

// The one derivation a save written by an older build costs (libsodium's
// interactive limits, opslimit 2 and 64 MiB); the next commit rewrites it
// at the current limits.
void BM_KeyDerivationOfAnOlderEntry(benchmark::State& state) {
    TempData data;
    const std::string password = engine::Settings::GetString("savePassword");
    const uint32_t ops = crypto_pwhash_OPSLIMIT_INTERACTIVE, memKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
    std::vector<unsigned char> b(55);
    std::memcpy(b.data(), "QDSF", 4);
    b[4] = 1, b[5] = 1, b[6] = 2;
    for (int i = 0; i < 4; ++i) b[7 + i] = static_cast<unsigned char>(ops >> (8 * i));
    for (int i = 0; i < 4; ++i) b[11 + i] = static_cast<unsigned char>(memKiB >> (8 * i));
    randombytes_buf(&b[15], 40);
    unsigned char key[32];
    if (crypto_pwhash(key, sizeof key, password.data(), password.size(), &b[15], ops, size_t{memKiB} * 1024,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        std::abort();
    const std::string value = "x";
    b.resize(55 + value.size() + 16);
    unsigned long long clen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(&b[55], &clen, reinterpret_cast<const unsigned char*>(value.data()),
                                               value.size(), b.data(), 55, nullptr, &b[31], key);
    std::string text(sodium_base64_ENCODED_LEN(b.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), b.data(), b.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    engine::Prefs::SetString("entry", text);
    engine::SaveSettings s;
    s.encrypt = true;
    s.password = password;
    for (auto _ : state) {
        engine::SaveFile::ForgetKeys();
        benchmark::DoNotOptimize(engine::SaveFile::Load("entry", s));
    }
}
BENCHMARK(BM_KeyDerivationOfAnOlderEntry)->Unit(benchmark::kMillisecond);

// A progress text of the shipped catalogue's shape that also names unknown
// levels the catalogue does not have (as a much newer version's might).
std::string ProgressWithUnknownLevels(const std::string& catalogue, int unknown) {
    std::string t = "_config_:" + catalogue + "||_level_:";
    for (int i = 0; i < unknown; ++i)
        t += "ID=future-" + std::to_string(i) + ";lock=False;complete=True;variables=Stars|@|2|-|";
    t.resize(t.size() - 3);
    return t;
}

// The progress record's read alone, into the shipped catalogue.
void BM_ReadProgressWithUnknownLevels(benchmark::State& state) {
    TempData data;
    engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    namespace LM = Tarn::LevelManager;
    LM::LevelManager::ResetForTests();
    const std::string text = ProgressWithUnknownLevels(LM::LevelManager::Config().ID, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto config = LM::LevelConfig::FindActive();
        LM::Progress::Data::LevelConfigData record;
        benchmark::DoNotOptimize(record.LoadSave(text, *config));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    LM::LevelManager::ResetForTests();
}
BENCHMARK(BM_ReadProgressWithUnknownLevels)->Arg(2'500)->Arg(100'000)->Arg(300'000)->Unit(benchmark::kMillisecond);

// What a screen that shows the progress pays: the store read back from the
// database, and the progress loaded into the level manager's catalogue.
void BM_LoadSaveWithUnknownLevels(benchmark::State& state) {
    TempData data;
    engine::Resources::SetRoot(QUADRELLE_RESOURCE_DIR);
    namespace LM = Tarn::LevelManager;
    LM::LevelManager::ResetForTests();
    SaveManager::ResetForTests();
    SaveManager::Instance().Init();
    const std::string key = LM::LevelManager::LevelProgress().SaveKey();
    SaveManager::Instance().SaveVariable(
        ProgressWithUnknownLevels(LM::LevelManager::Config().ID, static_cast<int>(state.range(0))), key);
    SaveManager::Instance().Commit();
    for (auto _ : state) {
        SaveManager::ResetForTests();
        LM::LevelManager::ResetForTests();
        SaveManager::Instance().Init();
        benchmark::DoNotOptimize(LM::LevelManager::LevelProgress().Load());
    }
    SaveManager::ResetForTests();
    LM::LevelManager::ResetForTests();
}
BENCHMARK(BM_LoadSaveWithUnknownLevels)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
