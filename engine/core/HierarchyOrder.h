#pragma once
// Where an object stands in the drawing order of the loaded scenes: scenes in
// load order (kept objects last), then depth-first, parent before children,
// earlier sibling before later. Later means drawn on top.
#include <vector>

namespace engine {

class GameObject;

class HierarchyOrder {
public:
    // A key that compares like the drawing order (lexicographically).
    static std::vector<int> Key(const GameObject& obj);
    // True when a is drawn after (on top of) b.
    static bool IsAbove(const GameObject& a, const GameObject& b);
};

}  // namespace engine
