/*
 * Prints the stored level progress as plain text for the progress subcommand. The save manager is
 * initialised, the progress record loads itself, and one ConfigData() result then feeds the whole
 * listing: groups, levels, markers, then entries kept although the catalogue or this version does
 * not know them. The listing goes to the given stream and problems go to stderr, so redirected
 * output holds progress only.
 */
#include <exception>
#include <iostream>
#include <string>

#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"
#include "game/levelmanager/LevelProgress.h"
#include "game/save/SaveManager.h"
#include "tools/save/Commands.h"

namespace {

namespace LM = Tarn::LevelManager;

const char* Flag(bool b) { return b ? "True" : "False"; }

// A null pointer gives "(none)", which is how a marker that points at no level is shown.
std::string Describe(const LM::LevelPtr& level) {
    return level ? level->ID() + " \"" + level->Name() + "\"" : std::string("(none)");
}

std::string Describe(const LM::GroupPtr& group) {
    return group ? group->ID() + " \"" + group->Name() + "\"" : std::string("(none)");
}

}  // namespace

// Loads the saved progress into the active catalogue the way the main menu
// does, then prints what the progress record holds.
int RunProgressCommand(std::ostream& out) {
    try {
        SaveManager::Instance().Init();
        auto& progress = LM::LevelManager::LevelProgress();
        // Empty text under the progress key counts as nothing saved. This only adds the note to
        // the catalogue line; loading and listing go on either way.
        const bool saved = !SaveManager::Instance().LoadVariable(progress.SaveKey()).empty();
        const auto report = progress.Load();
        // Taken after Load(), so the listing shows the state that loading left behind.
        const auto data = progress.ConfigData();

        out << "catalogue " << LM::LevelManager::Config().ID << (saved ? "" : " (nothing saved: default markers)")
            << '\n';
        out << "groups:\n";
        // Entries must not be null here: Lock() is called through the pointer, whatever Describe
        // accepts.
        for (auto& g : data.Groups)
            out << "  " << Describe(g) << " lock=" << Flag(g->Lock()) << " complete=" << Flag(g->IsComplete()) << '\n';
        out << "levels:\n";
        for (auto& l : data.Levels) {
            out << "  " << Describe(l) << " lock=" << Flag(l->Lock()) << " complete=" << Flag(l->IsComplete());
            for (auto& [key, value] : l->Variables()) out << ' ' << key << '=' << value;
            out << '\n';
        }
        out << "markers:\n";
        out << "  lastCompleteLevel " << Describe(data.LastCompleteLevel) << '\n';
        out << "  lastUnlockLevel " << Describe(data.LastUnlockLevel) << '\n';
        out << "  lastPlayedLevel " << Describe(data.LastPlayedLevel) << '\n';
        out << "  lastCompleteGroup " << Describe(data.LastCompleteGroup) << '\n';
        out << "  lastUnlockGroup " << Describe(data.LastUnlockGroup) << '\n';
        out << "  lastPlayedGroup " << Describe(data.LastPlayedGroup) << '\n';
        // Drops the key's first and last characters, so a key of 7 prints its middle 5. An empty
        // key would make substr throw, ending in the catch below.
        for (auto& [key, id] : data.KeptMarkers)
            out << "  " << key.substr(1, key.size() - 2) << ' ' << id << " (not in the catalogue)\n";
        if (!data.KeptLevels.empty() || !data.KeptGroups.empty() || !data.KeptSections.empty()) {
            out << "kept for entries the catalogue does not have:\n";
            for (auto& e : data.KeptLevels) out << "  level " << e << '\n';
            for (auto& e : data.KeptGroups) out << "  group " << e << '\n';
            for (auto& [key, value] : data.KeptSections) out << "  section " << key << ':' << value << '\n';
        }
        if (!data.KeptLevelFields.empty() || !data.KeptGroupFields.empty()) {
            out << "kept fields this version does not know:\n";
            for (auto& [id, fields] : data.KeptLevelFields) out << "  level " << id << ' ' << fields << '\n';
            for (auto& [id, fields] : data.KeptGroupFields) out << "  group " << id << ' ' << fields << '\n';
        }
        // Checked last, so whatever could be read is already printed when a partial read returns
        // 1.
        if (!report.Complete()) {
            std::cerr << "quadrelle-save: the progress text was not read completely; not read:\n";
            for (auto& what : report.unread) std::cerr << "  " << what << '\n';
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        // Lines printed before the exception stay in the output; only the exit code and stderr
        // tell that the listing is cut short.
        std::cerr << "quadrelle-save: " << e.what() << '\n';
        return 1;
    }
}
