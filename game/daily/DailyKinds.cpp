/*
 * Builds the set of piece kinds a player knows by walking the catalogue's completed levels and
 * reading the pieces on each one's grid. Met() loads and parses the level document and hands it to
 * the other overload, which starts from the first world's kinds and only adds to them.
 */
#include "game/daily/DailyKinds.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/board/BoardLayout.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelUtil.h"
#include "game/daily/DailyPuzzle.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/LevelManager.h"

using namespace Tarn::LevelManager;

namespace {

std::set<int> FirstWorld() {
    // The first three rungs of the ladder: kinds 0, 1 and 2.
    return {DailyPuzzle::kLadder.begin(), DailyPuzzle::kLadder.begin() + DailyPuzzle::kFirstWorldReach};
}

}  // namespace

std::set<int> DailyKinds::Met(const GameLevelContainer& document) {
    std::set<int> met = FirstWorld();
    for (auto type : {Levels::LevelType::LEVEL, Levels::LevelType::EXTRA})
        for (const LevelPtr& level : LevelConfigExtension::GetLevelsType(LevelManager::Config(), type)) {
            if (!level->IsComplete()) continue;
            // The try sits inside the loop so that one level with a bad id or grid is skipped with
            // a warning and the rest still count.
            try {
                GameLevel content;
                content.ID = level->Args();
                // The catalogue level's Args serve as the content id; the scratch GameLevel splits
                // them into the numbers FindLevel takes.
                const GameLevel& found = LevelUtil::FindLevel(document, content.World(), content.Level());
                if (!found.Grid) continue;
                for (const PlacedPiece& p : BoardLayout::Pieces(*found.Grid, found.ID)) met.insert(p.code.kind);
            } catch (const std::exception& e) {
                // A level that cannot be played was not met.
                engine::Log::Warning("Daily: the kinds of catalogue level " + level->ID() +
                                     " are not known: " + e.what());
            }
        }
    return met;
}

std::set<int> DailyKinds::Met() {
    try {
        auto text = engine::Resources::LoadText(LevelUtil::kDocumentPath);
        if (!text) throw std::runtime_error("no level document");
        return Met(LevelDocument::Parse(text->Text(), LevelUtil::kDocumentPath));
    } catch (const std::exception& e) {
        // Failures while reading the catalogue itself also end up here, because the inner overload
        // guards only the work on single levels.
        engine::Log::Warning(std::string("Daily: the kinds met are not known (") + e.what() +
                             "); the first world's are used");
        return FirstWorld();
    }
}
