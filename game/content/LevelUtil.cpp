/*
 * Turns world and level numbers into ids, resource paths and loaded objects. Finding a level goes
 * from document text through LevelDocument::Parse to a scan of the parsed list, while backgrounds,
 * music, tutorials and piece bodies are fetched by paths built from the same numbers. Nothing is
 * cached here, so the functions share no state and need no call order.
 */
#include "game/content/LevelUtil.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelDocumentError.h"
#include "game/content/LevelNotFoundError.h"

GameLevelContainer LevelUtil::LoadGameLevelContainer() {
    auto text = engine::Resources::LoadText(kDocumentPath);
    if (!text)
        throw LevelDocumentError(std::string("the level document \"") + kDocumentPath +
                                 "\" is not in the resources folder");
    return LevelDocument::Parse(text->Text(), kDocumentPath);
}

std::string LevelUtil::LevelKey(int world, int level) { return std::to_string(world) + "-" + std::to_string(level); }

const GameLevel& LevelUtil::FindLevel(const GameLevelContainer& container, int world, int level) {
    auto key = LevelKey(world, level);
    if (!container.Levels)
        throw LevelNotFoundError("no level \"" + key + "\": the level document has no <Levels> list");
    // With duplicate ids the one earliest in the document wins.
    for (auto& l : *container.Levels)
        if (l.ID == key) return l;
    throw LevelNotFoundError("no level \"" + key + "\" in the level document");
}

// The container is a temporary that lives until the return value is copied, so this returns a
// GameLevel by value; a reference from FindLevel would dangle.
GameLevel LevelUtil::LoadLevel(int world, int level) { return FindLevel(LoadGameLevelContainer(), world, level); }

LevelProperties LevelUtil::LoadLevelProperties(int world, int levelIndex, bool loadTutorial) {
    LevelProperties p;
    // World 2 of the level ids takes background "Fase3" and music "Musica3".
    const std::string n = std::to_string(world + 1);
    p.Background = engine::Resources::Load<engine::Texture>("Cenario/Backgrounds/Fase" + n);
    p.Music = engine::Resources::Load<engine::AudioClip>("Cenario/Musicas/Musica" + n);
    if (loadTutorial) p.Tutorial = engine::Resources::LoadTemplate(TutorialPath(world, levelIndex));
    return p;
}

std::string LevelUtil::TutorialPath(int world, int levelIndex) {
    // Only the world is shifted: level 2-5 gives "Tutorial_3_5".
    return "Cenario/Tutoriais/Tutorial_" + std::to_string(world + 1) + "_" + std::to_string(levelIndex);
}

SquareType LevelUtil::LoadSquare(int squareID) {
    SquareType type;
    type.ID = squareID;
    type.Square = engine::Resources::LoadTemplate(kSquarePathPrefix + std::to_string(squareID));
    return type;
}

std::string LevelUtil::NameKey(int world, int level) {
    return "levelName_" + std::to_string(world) + "_" + std::to_string(level);
}
