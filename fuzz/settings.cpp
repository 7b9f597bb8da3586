// resources/settings.json as the game reads it: any file gives settings or
// none, with the fault logged; nothing escapes to the caller.
#include "engine/core/Settings.h"
#include "engine/core/Resources.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    engine::Resources::SetRoot(fuzz::ScratchResources());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(fuzz::ScratchResources() / "settings.json", fuzz::Text(data, size));
    engine::Resources::ClearCache();
    (void)engine::Settings::Get("savePassword");
    (void)engine::Settings::GetString("storeId", "none");
    (void)engine::Settings::Has("");
    return 0;
}
