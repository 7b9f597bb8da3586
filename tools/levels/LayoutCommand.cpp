// layout [--write] [--print] [--resources DIR]: builds the level map of the
// level select from the catalogue and resources/LevelSelect/LayoutDescription.json,
// and checks (or, with --write, replaces) the stored map
// resources/LevelSelect/Layout.json.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/scenes/SceneRegistry.h"
#include "game/select/LevelMapAuthoring.h"
#include "tools/levels/Commands.h"

namespace fs = std::filesystem;

namespace {

// One run's command line, written by the option parser through references to these fields. An
// empty resources selects the default root found from argv0.
struct LayoutArgs {
    bool write = false;
    bool print = false;
    std::string resources;
};

// 0: written, or the stored map is up to date; 1: stale or missing; 2: the map cannot be built.
int RunLayout(const LayoutArgs& args, const char* argv0, std::ostream& out, std::ostream& err) {
    fs::path root = args.resources.empty() ? engine::Resources::DefaultRoot(argv0) : fs::path(args.resources);
    // Set before anything is loaded, because the catalogue and the stored map are both looked for
    // beneath this root.
    engine::Resources::SetRoot(root);
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    RegisterGameContent();
    // Nothing below names it, but as a local it lives through the build and the comparison; a
    // temporary would be gone at the end of this line.
    engine::World world(std::make_unique<engine::HeadlessBackend>());

    std::string built;
    size_t buttons = 0, worlds = 0;
    // The map lives only inside this block, so its text and counts are copied out. Whatever
    // standard exception the build throws becomes exit code 2, kept apart from 1 for a stale map.
    try {
        auto catalogue = Tarn::LevelManager::LevelConfig::FindActive();
        if (!catalogue) throw std::runtime_error("no active catalogue under " + (root / "LevelConfiguration").string());
        LevelMap map = BuildLevelMap(catalogue, LevelMapDescription::LoadShipped());
        built = map.ToJson().dump(2) + "\n";
        buttons = map.buttons.size();
        worlds = map.worlds.size();
    } catch (const std::exception& e) {
        err << "quadrelle-levels layout: " << e.what() << "\n";
        return 2;
    }
    // Printing does not replace the check or the write, which still follow. Every message goes to
    // err, so out holds nothing but the JSON and can be piped.
    if (args.print) out << built;

    fs::path file = root / (std::string(LevelMap::kResourcePath) + ".json");
    const std::string summary = std::to_string(buttons) + " buttons in " + std::to_string(worlds) + " worlds";
    if (args.write) {
        fs::create_directories(file.parent_path());
        // Binary mode keeps "\n" as one byte on every platform, so the written file is the same
        // everywhere.
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f << built;
        // A failed open leaves the stream in a failed state, and the flush pushes out buffered
        // bytes, so this one test covers opening and writing.
        if (!f.flush()) {
            err << "quadrelle-levels layout: cannot write " << file.string() << "\n";
            return 2;
        }
        err << "wrote " << file.string() << " (" << summary << ")\n";
        return 0;
    }

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file.string() << ": missing; make it with: quadrelle-levels layout --write\n";
        return 1;
    }
    std::stringstream stored;
    stored << in.rdbuf();
    std::vector<std::string> differences;
    try {
        // Both texts are parsed first, so indentation and key order in the stored file cannot make
        // it stale, and both sides' numbers go through the same reading.
        differences = LevelMapDifferences(nlohmann::json::parse(stored.str()), nlohmann::json::parse(built));
    } catch (const nlohmann::json::exception& e) {
        // Also a number no double holds, which is no parse error.
        differences = {std::string("not valid JSON: ") + e.what()};
    }
    if (differences.empty()) {
        err << file.string() << " is up to date (" << summary << ")\n";
        return 0;
    }
    err << file.string() << " is stale; it differs from the catalogue at:";
    for (auto& d : differences) err << " " << d;
    err << "\nupdate it with: quadrelle-levels layout --write\n";
    return 1;
}

}  // namespace

LevelCommand AddLayoutCommand(CLI::App& app, const char* argv0) {
    auto* command = app.add_subcommand(
        "layout", "Builds the level map of the level select from the catalogue and checks the stored one");
    // The parser fills the fields after this function has returned. The returned callback holds
    // the shared pointer and so keeps them alive; argv0 is copied as a bare pointer and must last
    // as long itself.
    auto args = std::make_shared<LayoutArgs>();
    command->add_flag("--write", args->write, "Replace the stored map (resources/LevelSelect/Layout.json)");
    command->add_flag("--print", args->print, "Print the built map as JSON");
    command->add_option("--resources", args->resources, "Resources folder (default: the game's)")->type_name("DIR");
    return {command, [args, argv0] { return RunLayout(*args, argv0, std::cout, std::cerr); }};
}
