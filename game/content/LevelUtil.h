#pragma once
// Loads levels from the level document (the text resource "Levels") and the
// resources that go with a level. The document is read and parsed again on
// every call.
#include <cstdint>
#include <string>

#include "game/board/SquareType.h"
#include "game/content/GameLevel.h"
#include "game/content/GameLevelContainer.h"
#include "game/content/LevelProperties.h"

struct LevelUtil {
    // Resource path of the level document.
    static constexpr const char* kDocumentPath = "Levels";
    // Resource path prefix of the piece body templates; the kind number follows.
    static constexpr const char* kSquarePathPrefix = "Squares/SquareBody";

    // The first level whose id is world "-" level. Throws LevelDocumentError
    // when the document is missing or broken, LevelNotFoundError when no
    // level has that id.
    static GameLevel LoadLevel(int world, int level);

    // The world's background and music and, when asked, the level's tutorial.
    // The world's resources are numbered one higher than its level ids' world
    // number. Missing resources stay empty.
    static LevelProperties LoadLevelProperties(int world, int levelIndex, bool loadTutorial);

    // Resource path of a level's tutorial overlay: "Cenario/Tutoriais/Tutorial_"
    // + (world + 1) + "_" + level (the world's resources are numbered one higher).
    static std::string TutorialPath(int world, int levelIndex);
    // The localisation key of a level's name ("levelName_2_5"); the level
    // document's <name> is the authors' label and stands in without one.
    static std::string NameKey(int world, int level);

    // The piece kind squareID with its body template "Squares/SquareBody<id>"
    // (null when there is none).
    static SquareType LoadSquare(int squareID);

    // The id text of a level: "2-5".
    static std::string LevelKey(int world, int level);
    // The first level of container with that id, in document order; throws
    // LevelNotFoundError when there is none.
    static const GameLevel& FindLevel(const GameLevelContainer& container, int world, int level);

private:
    static GameLevelContainer LoadGameLevelContainer();
};
