/*
 * Holds a scene's name and the owning pointers to its root objects; only the friend classes can
 * change the list or the loaded flag.
 */
#pragma once
// A loaded scene: a name and its root objects.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool IsLoaded() const { return loaded_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;
    friend class SceneLoader;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    // True from construction, so also while the scene's builder still runs.
    bool loaded_ = true;
};

}  // namespace engine
