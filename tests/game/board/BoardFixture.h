#pragma once
// A real board in a scene of its own, with the camera, the game manager, the
// sound-effect player and the board template of the game, built from a grid
// text; the finish events of every piece are counted. The pieces and turning
// tests build their boards here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "game/board/BoardLayout.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"
#include "game/content/GameLevel.h"
#include "game/play/SFXManager.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneRegistry.h"

// What the board's scene gives the pieces to play their sounds with.
enum class SceneSound {
    Player,    // the game's sound-effect player
    NameOnly,  // an object of the player's name, but no player on it
    None,      // nothing
};

// A level of grid: the level document's form, "0,0,0,0 | ..." (four rows).
inline GameLevel BoardLevel(const std::string& grid) {
    GameLevel level;
    level.ID = "9-9";
    level.SetXmlGrid(grid);
    return level;
}

// Loads the board's scene in h and steps a frame; the board has no pieces yet.
inline Grid* LoadBoardScene(engine::testing::Harness& h, SceneSound sound = SceneSound::Player) {
    RegisterGameContent();
    engine::SceneManager::Register("PieceBoard", [sound](engine::Scene&) {
        SceneKit::AddMainCamera();
        SceneKit::AddGameManager(0);
        if (sound == SceneSound::Player)
            SceneKit::AddSfxManager();
        else if (sound == SceneSound::NameOnly)
            engine::GameObject::Create(SFXManager::kObjectName);
        engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));
    });
    h.LoadScene("PieceBoard");
    h.Step();
    return engine::GameObject::FindObjectOfType<Grid>();
}

class BoardFixture {
public:
    // grid: the level document's form, "0,0,0,0 | ..." (four rows).
    explicit BoardFixture(const std::string& gridText) {
        grid = LoadBoardScene(h);
        GameLevel level = BoardLevel(gridText);
        pieces = BoardLayout::Pieces(*level.Grid);
        for (auto* s : grid->Initialize(level))
            s->OnInteracionFinish.Subscribe([this](::Square* sq) { finished.push_back(sq); });
        h.Step();  // the pieces start
        h.Mixer().Clear();
    }

    ::Square* At(int line, int column) const { return grid->Squares()[line][column].Get(); }
    engine::Transform& Holder(int line, int column) const { return *At(line, column)->transform().Parent(); }
    engine::Vector3 Centre(int line, int column) const { return grid->Cells[line * 4 + column]->Position(); }
    // The clips started since the last Clear, "Audio/Sfx/sfx_N" as N.
    std::vector<int> Sounds() const {
        std::vector<int> out;
        const std::string prefix = SceneKit::kSfxPathPrefix;
        for (auto& e : h.Mixer().Starts())
            if (e.clip.rfind(prefix, 0) == 0) out.push_back(std::stoi(e.clip.substr(prefix.size())));
        return out;
    }

    // Pointer input in world points, one event a frame.
    void Press(engine::Vector3 at) { h.Press(at); }
    void MoveBy(engine::Vector3 delta) {
        finger_ = finger_ + delta;
        h.Move(finger_);
    }
    void PressAt(engine::Vector3 at) {
        finger_ = at;
        h.Press(at);
    }
    void Release() { h.Release(finger_); }
    engine::Vector3 Finger() const { return finger_; }

    mutable engine::testing::Harness h;
    Grid* grid = nullptr;
    std::vector<PlacedPiece> pieces;
    std::vector<::Square*> finished;

private:
    engine::Vector3 finger_;
};
