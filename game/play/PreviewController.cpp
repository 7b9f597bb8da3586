/*
 * Sets up one level at the end of the scene's first frame, then recounts and rechecks the board
 * each time a square reports a finished interaction. Moving on writes the next level's id into the
 * launch options and loads the Preview scene again, whose start reads the id back from there. That
 * id drives the title, the loading of the level and the search for its successor.
 */
#include "game/play/PreviewController.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"
#include "game/app/LaunchOptions.h"
#include "game/board/Grid.h"
#include "game/board/Square.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelUtil.h"
#include "game/music/WorldMusic.h"

namespace {
// "W-L" into its two numbers; throws on anything else.
std::pair<int, int> ParseLevelId(const std::string& id) {
    auto dash = id.find('-');
    if (dash == std::string::npos) throw std::invalid_argument("level '" + id + "' is not of the form W-L");
    size_t used1 = 0, used2 = 0;
    int w = std::stoi(id.substr(0, dash), &used1);
    int l = std::stoi(id.substr(dash + 1), &used2);
    // stoi stops at the first character that is not part of the number, so the used counts are
    // held against the lengths: "1-2x" gives used2 = 1 where 2 is needed and is refused. A half
    // with no number at all throws from stoi itself.
    if (used1 != dash || used2 != id.size() - dash - 1)
        throw std::invalid_argument("level '" + id + "' is not of the form W-L");
    return {w, l};
}
}  // namespace

void PreviewController::OnStart() {
    levelId_ = LaunchOptions::Current().level.empty() ? kDefaultLevel : LaunchOptions::Current().level;
    if (SolvedMark) SolvedMark->SetActive(false);
    if (NextButton) NextButton->onClick.Subscribe(*this, [this] { OpenNextLevel(); });
    StartRoutine(WaitGridReady());
}

void PreviewController::OnUpdate() {
    if (backPressed_.Released()) engine::Platform::Quit();
}

std::string PreviewController::NextLevelId() const {
    auto text = engine::Resources::LoadText(LevelUtil::kDocumentPath);
    // Without a document or any levels in it the current id is kept, so moving on loads the same
    // level again.
    if (!text) return levelId_;
    GameLevelContainer doc = LevelDocument::Parse(text->Text(), LevelUtil::kDocumentPath);
    if (!doc.Levels || doc.Levels->empty()) return levelId_;
    const auto& levels = *doc.Levels;
    // The modulo wraps around: of 3 levels, index 2 leads to (2 + 1) % 3 = 0, the first. An id
    // that the document lacks also ends up at the first level.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].ID == levelId_) return levels[(i + 1) % levels.size()].ID;
    return levels.front().ID;
}

void PreviewController::OpenNextLevel() {
    LaunchOptions::Current().level = NextLevelId();
    engine::SceneManager::LoadScene("Preview");
}

engine::Routine PreviewController::WaitGridReady() {
    // Every object of the scene has been created and started by then.
    co_await engine::WaitForEndOfFrame{};
    auto [world, level] = ParseLevelId(levelId_);
    GameLevel gameLevel = LevelUtil::LoadLevel(world, level);
    par_ = gameLevel.Moves;
    auto properties = LevelUtil::LoadLevelProperties(world, level, false);
    // Music set for the level itself wins over the track of its world.
    if (properties.Music)
        GameManager::ChangeAudio(properties.Music);
    else
        GameManager::ChangeMusic(music::WorldTrack(world));
    if (Title) Title->text = "Level " + levelId_;
    for (::Square* s : Board->Initialize(gameLevel))
        s->OnInteracionFinish.Subscribe(*this, [this](::Square* sq) { OnSquareInteraction(sq); });
    // The state at load is the baseline: a board that starts solved shows the mark at once, and
    // afterwards only a change from unsolved to solved is logged.
    solved_ = Board->CheckGrid();
    if (SolvedMark) SolvedMark->SetActive(solved_);
    ShowCount();
}

void PreviewController::OnSquareInteraction(::Square* square) {
    ++interactions_;
    if (LinkParticle) Board->ShowLinkPartcle(LinkParticle, square);
    bool solved = Board->CheckGrid();
    if (solved && !solved_)
        engine::Log::Info("Preview: level " + levelId_ + " solved in " + std::to_string(interactions_) + " moves");
    solved_ = solved;
    if (SolvedMark) SolvedMark->SetActive(solved_);
    ShowCount();
}

void PreviewController::ShowCount() {
    if (Counter) Counter->text = "Moves " + std::to_string(interactions_) + "   par " + std::to_string(par_);
}
