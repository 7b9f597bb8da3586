#pragma once
// Plays one level of the level document on a board, for level authors and
// for trying the pieces: counts finished interactions, shows the link
// effects and says "Solved" once the link rule holds. No catalogue, no
// saving, no move limit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/BackKeyPress.h"

namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine
class Grid;
class Square;

class PreviewController : public engine::Component {
public:
    // Shown when the command line names no level.
    static constexpr const char* kDefaultLevel = "1-1";

    engine::Ref<::Grid> Board;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Counter;
    engine::Ref<engine::GameObject> SolvedMark;
    // Shown with the mark: opens the next level of the document.
    engine::Ref<engine::Button> NextButton;
    const engine::Template* LinkParticle = nullptr;

    // The level after this one in the document, the first after the last.
    std::string NextLevelId() const;
    void OpenNextLevel();

    int Interactions() const { return interactions_; }
    bool Solved() const { return solved_; }
    int Par() const { return par_; }
    const std::string& LevelId() const { return levelId_; }

protected:
    void OnStart() override;
    // The back key quits the preview once it is released.
    void OnUpdate() override;

private:
    engine::Routine WaitGridReady();
    void OnSquareInteraction(::Square* square);
    void ShowCount();
    std::string levelId_;
    int interactions_ = 0;
    int par_ = 0;
    bool solved_ = false;
    engine::BackKeyPress backPressed_;
};
