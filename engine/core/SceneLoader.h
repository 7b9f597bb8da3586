#pragma once
// The loaded scenes, the scene of objects kept across loads, and the loads
// asked for (see SceneManager for the rules a caller sees).
//
// A load asked while another load or a build runs outside a frame waits for
// it to end and then runs; one asked during a frame comes in at the frame's
// end; an asynchronous one at the end of a later frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine {

class GameObject;
class Scene;
class World;

class SceneLoader {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* Active() const { return active_; }
    void SetActive(Scene* s) { active_ = s; }
    Scene* Kept() const { return kept_.get(); }
    // The scene new root objects go to: the one being built, else the active one.
    Scene* CreationScene();

    void Load(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name, LoadSceneMode mode);
    void Unload(const std::string& name);
    void KeepOnLoad(GameObject& obj);
    // The frame's cleanup: loads whose time has come.
    void FlushDue(std::uint64_t frame);
    // Loads that waited for a build outside a frame.
    void RunDeferred();
    bool Pending() const { return !loads_.empty() || !deferred_.empty(); }
    // A single-mode load is asked for and not yet done: the screen is leaving.
    bool ChangePending() const;
    // Single-mode loads completed so far, and whether the last one came in at
    // the end of a frame (the game's own change of screen) rather than outside
    // one (a boot, a host's load).
    std::uint64_t Changes() const { return changes_; }
    bool LastChangeInFrame() const { return lastChangeInFrame_; }

    // Roots of every loaded scene in load order, then the kept ones; f may
    // change the tree (a root added meanwhile may or may not be visited).
    template <class F>
    void ForEachRoot(F&& f) const;
    std::vector<GameObject*> AllRoots() const;

    // Frees every scene without hooks (the world's end).
    void Clear();

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        std::uint64_t dueAfterFrame;
    };
    void Complete(const std::string& name, LoadSceneMode mode);
    void DestroyRoots(Scene& s);

    World& world_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int busy_ = 0;  // loads and unloads in progress
    std::uint64_t changes_ = 0;
    bool lastChangeInFrame_ = false;
    std::vector<PendingLoad> loads_;
    std::vector<PendingLoad> deferred_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
template <class F>
void SceneLoader::ForEachRoot(F&& f) const {
    auto visit = [&](const Scene& s) {
        const auto& roots = s.Roots();
        for (size_t i = 0; i < roots.size(); ++i) {
            GameObject* r = roots[i].get();
            if (!r->IsDestroyed()) f(*r);
        }
    };
    for (size_t i = 0; i < scenes_.size(); ++i) visit(*scenes_[i]);
    visit(*kept_);
}
}  // namespace engine
