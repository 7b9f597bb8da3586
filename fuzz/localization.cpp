// A localisation table (resources/Localization/<code>.json) as the
// Localization component reads it: a table that cannot be read is logged
// and left out; every text it holds is found by its key.
#include <nlohmann/json.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

engine::Localization* table = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    std::filesystem::create_directories(fuzz::ScratchResources() / engine::Localization::kFolder);
    engine::Resources::SetRoot(fuzz::ScratchResources());
    static engine::World world(std::make_unique<engine::HeadlessBackend>());
    engine::SceneManager::Register("FuzzEmpty", [](engine::Scene&) {});
    world.LoadScene("FuzzEmpty", engine::LoadSceneMode::Single);
    table = engine::GameObject::Create("Localization")->AddComponent<engine::Localization>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    fuzz::WriteFile(fuzz::ScratchResources() / engine::Localization::kFolder / "xx-YY.json", text);
    engine::Resources::ClearCache();
    table->Reload();
    table->SetCurrentLanguage("xx-YY");
    // What the table should hold, read independently: its string members.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object())
        for (auto& [key, value] : j.items())
            if (value.is_string())
                fuzz::Check(table->GetText(key) == value.get<std::string>(), "a text is found by its key");
    (void)table->GetText("quitYesButton");
    return 0;
}
