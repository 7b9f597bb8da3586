/*
 * Finds resource files under a root folder and keeps loaded objects in a cache keyed by type and
 * relative path. LoadErased() answers from the cache, or else resolves the path to a file, runs
 * the given loader and stores a non-null result. Resolving and listing check the caller's path
 * before joining it to the root.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct ResourceState {
    fs::path root = QUADRELLE_RESOURCE_DIR;
    // The pointers have lost their type, so the type_index in the key is what tells which type an
    // entry may be cast to.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};
ResourceState& State() {
    static ResourceState s;
    return s;
}
}  // namespace

std::shared_ptr<TextAsset> TextAsset::LoadFromFile(const fs::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    // Null means the file could not be opened; an empty file still gives an asset.
    if (!in) return nullptr;
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::make_shared<TextAsset>(path, ss.str());
}

void Resources::SetRoot(const fs::path& root) {
    State().root = root;
    // The keys hold relative paths only, so old entries would otherwise answer for files under the
    // new root.
    State().cache.clear();
}

fs::path Resources::Root() { return State().root; }

fs::path Resources::DefaultRoot(const fs::path& executable) {
    std::error_code ec;
    fs::path exe = executable;
    if (!exe.has_parent_path()) {
        // Started through PATH: the name alone says nothing about where it lives.
        fs::path self = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) exe = self;
    }
    fs::path dir = fs::absolute(exe, ec).parent_path();
    // For /usr/bin/game this tries /usr/bin/resources, then /usr/share/quadrelle/resources. The
    // folder set at build time is the last resort and is returned unchecked.
    for (const fs::path& p : {dir / "resources", dir / ".." / "share" / "quadrelle" / "resources"})
        if (fs::is_directory(p, ec)) return p;
    return QUADRELLE_RESOURCE_DIR;
}

// Looks at the text only, not at the disk. Whole parts are compared, so "ui/../a" is refused while
// "ui/a..b" passes.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty()) return false;
    if (path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        auto part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // A NUL would cut the path short once it reaches the system as a C string.
    return path.find('\0') == std::string_view::npos;
}

static bool CheckPath(std::string_view path) {
    if (Resources::IsSafePath(path)) return true;
    Log::Warning("Refused resource path '" + std::string(path) + "': paths are relative to the resources folder");
    return false;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& exts) {
    if (!CheckPath(path)) return std::nullopt;
    std::error_code ec;
    // The order of exts decides when several files match. The extension is appended, not replaced,
    // so "v1.2" with ".png" looks for "v1.2.png".
    for (auto& e : exts) {
        fs::path f = State().root / (std::string(path) + e);
        if (fs::is_regular_file(f, ec)) return f;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, const std::vector<std::string>& exts) {
    std::vector<std::pair<std::string, std::string>> found;  // file name, resource path
    if (!CheckPath(folder)) return {};
    std::error_code ec;
    fs::path dir = State().root / std::string(folder);
    if (!fs::is_directory(dir, ec)) return {};
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        auto ext = entry.path().extension().string();
        if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
        std::string res = std::string(folder);
        if (!res.empty() && res.back() != '/') res += '/';
        found.push_back({entry.path().filename().string(), res + entry.path().stem().string()});
    }
    // Sorting makes the result independent of the directory's own order. It also puts hero.jpg
    // next to hero.png, which then give a single "hero" path.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& [n, p] : found)
        if (out.empty() || out.back() != p) out.push_back(p);
    return out;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path,
                                            const std::vector<std::string>& exts, Loader loader) {
    auto key = std::make_pair(type, std::string(path));
    auto& cache = State().cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto file = Resolve(path, exts);
    if (!file) return nullptr;
    std::shared_ptr<void> r;
    try {
        r = loader(*file, std::string(path));
    } catch (const std::exception& e) {
        Log::Error("Could not load resource '" + std::string(path) + "': " + e.what());
        return nullptr;
    }
    // Failures are not cached, so a missing or broken file is tried again at the next load.
    if (r) cache[key] = r;
    return r;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) { return Load<TextAsset>(path); }

std::vector<std::shared_ptr<const TextAsset>> Resources::LoadAllText(std::string_view folder) {
    std::vector<std::shared_ptr<const TextAsset>> out;
    for (auto& t : LoadAll<TextAsset>(folder)) out.push_back(t);
    return out;
}

const Template* Resources::LoadTemplate(std::string_view path) {
    if (!CheckPath(path)) return nullptr;
    return Templates::Find(std::string(path));
}

// Drops only the cache's own references: an object a caller still holds stays alive, and the next
// load makes a new one.
void Resources::ClearCache() { State().cache.clear(); }

}  // namespace engine
