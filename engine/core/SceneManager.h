#pragma once
// Scenes by name: a registry of builder functions that author a scene's
// objects in code, and the single and additive loads over it.
//
// A synchronous load made during a frame completes at the end of that frame
// (outside a frame, at once); an asynchronous load completes at the end of a
// later frame, never in the frame it was started.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.f : 0.f; }
    const std::string& SceneName() const { return scene_; }

private:
    friend class SceneLoader;
    std::string scene_;
    bool done_ = false;
};

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // An unknown scene name is logged and nothing happens.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(const std::string& name);

    static Scene* GetActiveScene();
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(const std::string& name);

    static const SceneBuilder* FindBuilder(const std::string& name);
};

}  // namespace engine
