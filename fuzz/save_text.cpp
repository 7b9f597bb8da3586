// The save store's text form, as the store reads it back from its
// encrypted entry at Init: the store is always ready afterwards, and the
// text it would write next reads back to the same names and values.
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/save/SaveFile.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/save/SaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    // Every write of this input is dropped with the batch: each run starts
    // from an empty store, and nothing waits on the disk.
    engine::Prefs::Batch batch;
    engine::SaveSettings settings;
    settings.tag = SaveManager::kSettingsTag;
    settings.encrypt = true;
    settings.password = engine::Settings::GetString(SaveManager::kPasswordSetting);
    engine::SaveFile::Save("quadrelle", fuzz::Text(data, size), settings);

    SaveManager::ResetForTests();
    auto& store = SaveManager::Instance();
    store.Init();
    fuzz::Check(store.IsReady(), "the store is ready after Init");

    const std::string written = store.GetSave();
    auto names = store.Names();
    std::vector<std::string> values;
    for (auto& n : names) values.push_back(store.LoadVariable(n));

    store.SetSave(written);
    fuzz::Check(store.Names() == names, "the written text holds the same names in the same order");
    for (size_t i = 0; i < names.size(); ++i)
        fuzz::Check(store.LoadVariable(names[i]) == values[i], "the written text holds the same values");
    return 0;
}
