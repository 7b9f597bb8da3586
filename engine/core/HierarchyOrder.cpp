/*
 * Turns an object's place in the tree into a list of indices, so two objects can be ordered by
 * comparing lists. The indices are gathered from the object upward and reversed at the end,
 * because the comparison must weigh the scene first and the deepest index last.
 */
#include "engine/core/HierarchyOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

std::vector<int> HierarchyOrder::Key(const GameObject& obj) {
    std::vector<int> key;
    const GameObject* g = &obj;
    for (; g->Parent(); g = g->Parent()) key.push_back(g->transform().GetSiblingIndex());
    // g is the root: its scene's place among the loaded ones, then its index there.
    int sceneIndex = 0, rootIndex = 0;
    if (auto* w = World::CurrentOrNull()) {
        const auto& scenes = w->Scenes();
        Scene* s = g->GetScene();
        sceneIndex = static_cast<int>(scenes.size());  // kept scene last
        for (size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i].get() == s) sceneIndex = static_cast<int>(i);
        if (s) {
            const auto& roots = s->Roots();
            for (size_t i = 0; i < roots.size(); ++i)
                if (roots[i].get() == g) rootIndex = static_cast<int>(i);
        }
    }
    key.push_back(rootIndex);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

// A parent's key is a prefix of its child's, so {0, 2} sorts below {0, 2, 0} and the child is on
// top.
bool HierarchyOrder::IsAbove(const GameObject& a, const GameObject& b) { return Key(a) > Key(b); }

}  // namespace engine
