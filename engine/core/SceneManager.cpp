/*
 * Keeps one registry of scene builders for the whole process and passes scene requests on to the
 * current world. Loads and unloads use World::Current, while the queries use CurrentOrNull and
 * answer null or zero when there is no world.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Built on first use, so Register also works from the static initialisers of other source files.
std::map<std::string, SceneBuilder>& Registry() {
    static std::map<std::string, SceneBuilder> r;
    return r;
}
}  // namespace

// Registering a name again replaces its builder.
void SceneManager::Register(const std::string& name, SceneBuilder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return Registry().count(name) != 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

// The pointer leads into the map and stays valid when other names are registered, as std::map does
// not move its elements.
const SceneBuilder* SceneManager::FindBuilder(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { World::Current().LoadScene(name, mode); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return World::Current().LoadSceneAsync(name, mode);
}

void SceneManager::UnloadScene(const std::string& name) { World::Current().UnloadScene(name); }

Scene* SceneManager::GetActiveScene() {
    auto* w = World::CurrentOrNull();
    return w ? w->ActiveScene() : nullptr;
}

int SceneManager::SceneCount() {
    auto* w = World::CurrentOrNull();
    return w ? static_cast<int>(w->Scenes().size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
    auto* w = World::CurrentOrNull();
    if (!w || index < 0 || index >= static_cast<int>(w->Scenes().size())) return nullptr;
    return w->Scenes()[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    auto* w = World::CurrentOrNull();
    if (!w) return nullptr;
    for (auto& s : w->Scenes())
        if (s->Name() == name) return s.get();
    return nullptr;
}

}  // namespace engine
