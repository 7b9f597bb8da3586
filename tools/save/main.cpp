// quadrelle-save: reads and changes the game's save store, for players and
// support. The same code as the game reads and writes the store; the
// password is never printed.
//   quadrelle-save [--data-dir DIR] dump          every value, name=value a line
//   quadrelle-save [--data-dir DIR] set NAME VALUE
//   quadrelle-save [--data-dir DIR] progress
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "game/save/SaveManager.h"
#include "tools/save/Commands.h"

namespace {

// Reads the store as the game does. False (reported) when it could not.
bool OpenStore() {
    engine::Log::Capture log;
    auto& store = SaveManager::Instance();
    store.Init();
    if (log.Count(engine::LogLevel::Error) > 0) {
        std::cerr << "quadrelle-save: the save store in " << engine::Prefs::Folder().string()
                  << " could not be read as it was (see above)\n";
        return false;
    }
    return store.IsReady();
}

// What the store's text form cannot hold: empty text and its separators.
std::string Refusal(const std::string& what, const std::string& text) {
    if (text.empty()) return what + " must not be empty";
    for (const char* sep : {"%;%", "%=%"})
        if (text.find(sep) != std::string::npos) return what + " must not contain \"" + sep + "\"";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Reads and changes Quadrelle's save store"};
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "The game's data folder (default: the folder the game uses)");
    app.require_subcommand(1);
    auto* dump = app.add_subcommand("dump", "Print every value of the save store, one name=value a line");
    auto* set = app.add_subcommand("set", "Store a value under a name and commit");
    std::string name, value;
    set->add_option("NAME", name, "The value's name")->required();
    set->add_option("VALUE", value, "The value")->required();
    auto* progress = app.add_subcommand("progress", "Print the level progress kept in the save store");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }

    engine::Resources::SetRoot(engine::Resources::DefaultRoot(argv[0]));
    if (!dataDir.empty()) engine::Platform::SetDataDir(dataDir);

    if (*set) {
        for (auto& refusal : {Refusal("NAME", name), Refusal("VALUE", value)}) {
            if (!refusal.empty()) {
                std::cerr << "quadrelle-save: " << refusal << "\n";
                return 2;
            }
        }
    }
    if (!OpenStore()) return 1;
    if (*progress) return RunProgressCommand(std::cout);
    auto& store = SaveManager::Instance();
    if (*dump) {
        for (auto& n : store.Names()) std::cout << n << '=' << store.LoadVariable(n) << '\n';
        return 0;
    }
    store.SaveVariable(value, name);
    if (!store.Commit()) {
        std::cerr << "quadrelle-save: the value could not be written\n";
        return 1;
    }
    return 0;
}
