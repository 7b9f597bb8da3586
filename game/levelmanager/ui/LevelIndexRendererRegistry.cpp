/*
 * Keeps one process-wide map from class name to factory and creates number renderers from it.
 * Register, Create and Names all reach the map through Factories, which builds it with the
 * framework's renderer already inside.
 */
#include "game/levelmanager/ui/LevelIndexRendererRegistry.h"

#include <map>

#include "game/levelmanager/ui/SimpleNumberLevelRenderer.h"

namespace Tarn::LevelManager::UI::Renderer {

namespace {

std::map<std::string, LevelIndexRendererRegistry::Factory>& Factories() {
    // A function-local static is built on the first call, so Register can also be used while other
    // globals are still being initialised.
    static std::map<std::string, LevelIndexRendererRegistry::Factory> factories = [] {
        std::map<std::string, LevelIndexRendererRegistry::Factory> m;
        m[SimpleNumberLevelRenderer::kClassName] = [] { return std::make_unique<SimpleNumberLevelRenderer>(); };
        return m;
    }();
    return factories;
}

// The class name without its namespace ("A.B.C" and "A::B::C" give "C").
std::string ShortName(const std::string& name) {
    // Either character ends the namespace part: in "A::B::C" the last ':' is at position 5, and
    // the text from 6 on is "C".
    auto dot = name.find_last_of(".:");
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace

void LevelIndexRendererRegistry::Register(const std::string& fullName, Factory factory) {
    Factories()[fullName] = std::move(factory);
}

std::unique_ptr<ILevelIndexRenderer> LevelIndexRendererRegistry::Create(const std::string& name) {
    auto& factories = Factories();
    // The exact match goes first, so a full name can't be taken by another class's short name.
    if (auto it = factories.find(name); it != factories.end()) return it->second();
    if (name.empty()) return nullptr;
    // The map is sorted by full name, so if "A.X" and "B.X" are both registered, "X" gives "A.X";
    // the other needs its full name.
    for (auto& [full, factory] : factories)
        if (ShortName(full) == name) return factory();
    return nullptr;
}

std::vector<std::string> LevelIndexRendererRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [full, factory] : Factories()) out.push_back(full);
    return out;
}

}  // namespace Tarn::LevelManager::UI::Renderer
