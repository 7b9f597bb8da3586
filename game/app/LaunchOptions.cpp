/*
 * Holds the run's options in one shared object and checks option values before they are used. Each
 * check returns an empty string for success and otherwise a sentence for the user, so callers test
 * with empty(). The level and language checks read the resources and list the known choices when
 * they fail. CheckDataDir builds on CheckDataDirPath and is the one check that writes to disk.
 */
#include "game/app/LaunchOptions.h"

#include <unistd.h>

#include <charconv>
#include <climits>
#include <fstream>
#include <regex>
#include <system_error>

#include "engine/core/Resources.h"
#include "engine/text/Localization.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelDocumentError.h"
#include "game/content/LevelUtil.h"

LaunchOptions& LaunchOptions::Current() {
    static LaunchOptions options;
    return options;
}

bool LaunchOptions::IsLevelId(const std::string& text) {
    // Each number has one to four digits: "12-3" matches, while "0-1", "01-2" and "10000-1" don't.
    static const std::regex kLevel("[1-9][0-9]{0,3}-[1-9][0-9]{0,3}");
    return std::regex_match(text, kLevel);
}

std::string LaunchOptions::CheckFrames(const std::string& text) {
    const std::string allowed = "a whole number of frames from 1 to " + std::to_string(INT_MAX);
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end pointer catches trailing text: "12a" stops at the a. A number too large for int
    // still has all its digits consumed, so it passes here and gets the range message below.
    if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size())
        return "expected " + allowed + ", not '" + text + "'";
    if (ec == std::errc::result_out_of_range || n < 1) return "'" + text + "' is out of range: expected " + allowed;
    return {};
}

std::string LaunchOptions::CheckLevelExists(const std::string& id) {
    auto text = engine::Resources::LoadText(LevelUtil::kDocumentPath);
    if (!text) return "there is no level document in " + engine::Resources::Root().string();
    GameLevelContainer container;
    try {
        container = LevelDocument::Parse(text->Text(), LevelUtil::kDocumentPath);
    } catch (const LevelDocumentError& e) {
        return std::string("the level document cannot be read: ") + e.what();
    }
    std::string known;
    for (auto& level : container.Levels.value_or(std::vector<GameLevel>{})) {
        if (level.ID == id) return {};
        // Only IDs of the "W-L" form are offered as suggestions, though the match above accepts
        // any ID in the document.
        if (IsLevelId(level.ID)) known += (known.empty() ? "" : " ") + level.ID;
    }
    return "no level is \"" + id + "\"; the level document has " + (known.empty() ? "none" : known);
}

std::string LaunchOptions::CheckLanguageTable(const std::string& code) {
    std::string known;
    for (auto& path : engine::Resources::ListFolder(engine::Localization::kFolder, {".json"})) {
        // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is kept as
        // the name.
        std::string name = path.substr(path.rfind('/') + 1);
        if (name == code) return {};
        known += (known.empty() ? "" : ", ") + name;
    }
    return "no text table is \"" + code + "\"; there are " + (known.empty() ? "none" : known);
}

std::string LaunchOptions::CheckDataDirPath(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const std::string where = "'" + dir.string() + "'";
    if (dir.empty()) return "the data folder must not be empty";
    std::error_code ec;
    fs::path full = fs::absolute(dir, ec).lexically_normal();
    if (ec) return where + " cannot be made absolute: " + ec.message();
    // Links are resolved by the database too: the longer of the two counts.
    if (fs::path real = fs::weakly_canonical(full, ec); !ec && real.native().size() > full.native().size()) full = real;
    // The limit is inclusive: a path of 480 passes and 481 is refused. The size is that of the
    // absolute or resolved form, so a short relative path can still fail.
    if (full.native().size() > kLongestDataDir)
        return "the data folder's path is " + std::to_string(full.native().size()) + " characters long; at most " +
               std::to_string(kLongestDataDir) + " can hold a save";
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return where + " is not a folder";
    return {};
}

std::string LaunchOptions::CheckDataDir(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // The path is judged first so that a refused one leaves no folders behind.
    if (auto why = CheckDataDirPath(dir); !why.empty()) return why;
    const std::string where = "'" + dir.string() + "'";
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(dir, ec);
    if (ec) return where + " cannot be made: " + ec.message();
    // The one test that tells: can a file be made there?
    fs::path probe = dir / (".quadrelle-probe-" + std::to_string(::getpid()));
    // The temporary stream creates the file and closes it at the end of this statement, before the
    // removal. The process ID in the name keeps runs going on at the same time from sharing a
    // probe.
    bool writable = static_cast<bool>(std::ofstream(probe));
    fs::remove(probe, ec);
    if (!writable) return where + " cannot be written to";
    return {};
}
