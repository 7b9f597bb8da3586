// quadrelle-save: reads and changes the game's save store, for players and
// support. The same code as the game reads and writes the store; the
// password is never printed.
//   quadrelle-save [--data-dir DIR] dump          every value, name=value a line
//   quadrelle-save [--data-dir DIR] set NAME VALUE
//   quadrelle-save [--data-dir DIR] progress
// Exit codes: 0 done, 1 the store could not be read or changed (a running
// game holds it, an unreadable entry, a partly read progress), 2 wrong
// arguments (also a name or value the save's text form cannot hold, and an
// empty, too long or not a folder --data-dir).
#include <chrono>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "game/app/LaunchOptions.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveText.h"
#include "tools/save/Commands.h"

namespace {

// Reads the store as the game does. False (reported) when it could not.
bool OpenStore() {
    engine::Log::Capture log;
    auto& store = SaveManager::Instance();
    store.Init();
    if (log.Count(engine::LogLevel::Error) > 0 || !store.IsReady()) {
        std::cerr << "quadrelle-save: the save store in " << engine::Prefs::Folder().string()
                  << " could not be read as it was (see above)\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Reads and changes Quadrelle's save store"};
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "The game's data folder (default: the folder the game uses)");
    app.require_subcommand(1);
    app.add_subcommand("dump", "Print every value of the save store, one name=value a line");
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

    // An empty or unusable folder is refused, not taken as "the default".
    if (app.count("--data-dir") > 0) {
        if (std::string why = LaunchOptions::CheckDataDirPath(dataDir); !why.empty()) {
            std::cerr << "quadrelle-save: --data-dir " << dataDir << ": " << why
                      << "\nRun with --help for more information.\n";
            return 2;
        }
    }
    engine::Resources::SetRoot(engine::Resources::DefaultRoot(argv[0]));
    if (!dataDir.empty()) engine::Platform::SetDataDir(dataDir);
    auto& store = SaveManager::Instance();
    store.sharing = SaveManager::Sharing::Tool;
    // dump and progress only look: nothing is made, copied or moved aside.
    if (!*set) engine::Prefs::SetReadOnly(true);

    if (*set) {
        if (std::string why = SaveText::Refusal(name, value); !why.empty()) {
            std::cerr << "quadrelle-save: " << why << " (the save's text form cannot hold it)\n";
            return 2;
        }
        // Other tools wait their turn; a tool's change takes a moment.
        engine::Prefs::SetBusyTimeout(std::chrono::seconds(10));
        auto change = store.StoreValue(name, value);
        if (!change.done) {
            std::cerr << "quadrelle-save: " << change.message << "\n";
            return 1;
        }
        return 0;
    }
    if (!OpenStore()) return 1;
    if (*progress) return RunProgressCommand(std::cout);
    for (auto& n : store.Names()) std::cout << n << '=' << store.LoadVariable(n) << '\n';
    return 0;
}
