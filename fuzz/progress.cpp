// The progress text, read into a small catalogue with short IDs (so that
// mutations meet real entries often). Reading never throws, what it
// restored writes back as a text that reads to the same state, and that
// text is one the save store takes as a value.
#include "engine/core/Resources.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigData.h"
#include "game/levelmanager/LevelManager.h"
#include "game/save/SaveText.h"

namespace {

namespace LM = Tarn::LevelManager;

constexpr const char* kCatalogue = R"({"ID": "C", "IsActive": true, "LevelBehaviour": "ON_BEFORE_COMPLETE",
  "BehaviourType": 2, "Groups": [
  {"ID": "G0", "Levels": [{"ID": "m", "Type": "OTHER", "Lock": false}]},
  {"ID": "G1", "Levels": [{"ID": "a", "Type": "LEVEL"}, {"ID": "b", "Type": "LEVEL"}, {"ID": "x", "Type": "EXTRA"}]},
  {"ID": "G2", "Lock": true, "Levels": [{"ID": "c", "Type": "LEVEL"}]}]})";

std::string Reread(const std::string& text) {
    auto copy = LM::LevelConfig::FindActive();
    LM::Progress::Data::LevelConfigData data;
    data.LoadSave(text, *copy);
    return data.BuildSave();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    std::filesystem::create_directories(fuzz::ScratchResources() / LM::LevelConfig::kFolder);
    fuzz::WriteFile(fuzz::ScratchResources() / LM::LevelConfig::kFolder / "c.json", kCatalogue);
    engine::Resources::SetRoot(fuzz::ScratchResources());
    fuzz::Check(LM::LevelManager::Config().ID == "C", "the fuzz catalogue loads");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string once = Reread(fuzz::Text(data, size));
    fuzz::Check(Reread(once) == once, "a written progress text reads back to the same text");
    fuzz::Check(SaveText::Refusal(SaveText::Part::Value, once).empty(), "the save store takes a written progress text");
    return 0;
}
