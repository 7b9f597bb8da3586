// The engine's layers point one way: a file includes its own folder's
// headers and those of lower layers only, and nothing of the game. The map
// and why it is so: docs/engine-layers.md (change both together).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folders of engine/, bottom first. Folders of one rank are peers: they
// include neither each other nor anything above them.
const std::map<std::string, int> kRank = {
    {"core", 0},     //
    {"fx", 1},       //
    {"render", 2},   //
    {"input", 3},    //
    {"physics", 4},  //
    {"tween", 5},
    {"anim", 5},   //
    {"audio", 6},  //
    {"text", 7},
    {"save", 7},  //
    {"ui", 8},
    {"dialogs", 9},   //
    {"systems", 10},  //
    {"backend/headless", 11},
    {"backend/sdl", 11},  //
    {"backend/web", 12},
    {"testing", 12},
};

// The layer of a path below engine/ ("ui/Image.h" -> "ui",
// "backend/sdl/box/main.cpp" -> "backend/sdl").
std::string FolderOf(const std::string& path) {
    auto slash = path.find('/');
    if (slash == std::string::npos) return "";
    std::string top = path.substr(0, slash);
    if (top != "backend") return top;
    auto next = path.find('/', slash + 1);
    return next == std::string::npos ? "" : path.substr(0, next);
}

// Why a file of folder `from` may not include one of folder `to`, or none.
std::optional<std::string> Violation(const std::string& from, const std::string& to) {
    if (from == to) return std::nullopt;
    auto f = kRank.find(from), t = kRank.find(to);
    if (f == kRank.end()) return "engine/" + from + " is not on the layer map";
    if (t == kRank.end()) return "engine/" + to + " is not on the layer map";
    if (t->second < f->second) return std::nullopt;
    if (t->second == f->second) return from + " and " + to + " are peers";
    return to + " lies above " + from;
}

fs::path SourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

TEST(LayersTest, TheRuleAllowsOnlyLowerLayers) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"ui", "core", true},
        {"ui", "render", true},
        {"core", "ui", false},
        {"render", "ui", false},
        {"input", "ui", false},
        {"physics", "render", true},
        {"input", "physics", false},
        {"tween", "anim", false},
        {"ui", "dialogs", false},
        {"dialogs", "ui", true},
        {"backend/sdl", "ui", true},
        {"backend/sdl", "backend/headless", false},
        {"testing", "backend/headless", true},
        {"core", "core", true},
        {"core", "nowhere", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!Violation(c.from, c.to).has_value(), c.allowed) << c.from << " -> " << c.to;
    EXPECT_EQ(FolderOf("backend/sdl/box/main.cpp"), "backend/sdl");
    EXPECT_EQ(FolderOf("ui/Image.h"), "ui");
}

TEST(LayersTest, NoEngineFileIncludesAHigherLayerOrTheGame) {
    const fs::path engine = SourceRoot() / "engine";
    ASSERT_TRUE(fs::is_directory(engine)) << engine;
    const std::regex include(R"(^\s*#\s*include\s*"((engine|game)/[^"]+)\")");
    std::vector<std::string> faults;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        const std::string rel = fs::relative(entry.path(), engine).generic_string();
        const std::string from = FolderOf(rel);
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            const std::string where = "engine/" + rel + ":" + std::to_string(n) + " includes " + target + ": ";
            if (m[2] == "game") {
                faults.push_back(where + "the engine never includes the game");
                continue;
            }
            if (auto why = Violation(from, FolderOf(target.substr(7)))) faults.push_back(where + *why);
        }
    }
    EXPECT_GT(files, 100u) << "the walk found too few files under " << engine;
    std::string all;
    for (auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " includes against the layer map:" << all;
}

}  // namespace
