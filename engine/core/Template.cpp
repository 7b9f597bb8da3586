#include "engine/core/Template.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Template>>& Registry() {
    static std::map<std::string, std::unique_ptr<Template>> r;
    return r;
}
}  // namespace

std::string Template::RootName() const {
    auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void Templates::Register(const std::string& path, TemplateBuilder builder, TemplateRoot root) {
    auto& slot = Registry()[path];
    if (slot)
        *slot = Template(path, std::move(builder), root);
    else
        slot = std::make_unique<Template>(path, std::move(builder), root);
}

const Template* Templates::Find(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

GameObject* Instantiate(const Template* t, Transform* parent) {
    if (!t) throw MissingReference("template not set");
    return Instantiate(*t, parent);
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    World& world = World::Current();
    Lifecycle& life = world.Life();
    Lifecycle::Scope scope(life);
    // Built as a build: no hook runs before the whole copy (and whatever its
    // builder made elsewhere) exists; all of it wakes when the build ends.
    life.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = t.Root() == TemplateRoot::UI ? GameObject::CreateUI(t.RootName(), nullptr)
                                            : GameObject::Create(t.RootName(), nullptr);
        t.builder_(*root);
        if (parent) root->transform().SetParent(parent, false);
    } catch (...) {
        if (root) life.Destroy(*root);
        life.EndBuild();
        throw;
    }
    life.EndBuild();
    // A copy whose own hooks destroyed it is no copy to hand out.
    return root->IsDying() ? nullptr : root;
}

}  // namespace engine
