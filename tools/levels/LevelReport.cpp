/*
 * Checks, prints and solves the boards of a level document, writing findings to one stream and
 * results to another and returning 0 or 1. A check goes through the text in stages: XML form, the
 * game's own reader, then each level's id, tutorial, board and solution, and last the catalogue
 * and settings beside the document. Once the file is read, faults do not end the run; they raise
 * two counters that decide the exit code. The solver's time is one budget for the whole check, so
 * each level gets what the earlier ones left. Showing and solving a single level share one loading
 * step.
 */
#include "tools/levels/LevelReport.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/LevelSolver.h"
#include "game/board/PieceCodeError.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelDocumentError.h"
#include "game/content/LevelNotFoundError.h"
#include "game/content/LevelUtil.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/services/GameService.h"
#include "tools/levels/XmlCheck.h"

namespace {

// The player may make a level's par plus this many moves.
constexpr int kExtraMoves = 8;

// Binary mode keeps the bytes as stored, so places worked out from the text match the file. A
// failed open is reported here, and callers return without a message of their own; an empty file
// gives an empty string, not none.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file.string() << ": cannot be read\n";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The solver's verdict on a level for its line of the check: the fewest
// moves, or why there is none. Warns about a par that is not the fewest
// moves; an error when the level cannot be solved within par + 8, or not
// proved within the bounds (budget: what is left of the document's time).
template <class Warn, class Fail>
std::string Verdict(const GameLevel& level, const std::vector<PlacedPiece>& pieces, Warn&& warn, Fail&& fail,
                    std::size_t maxStates, std::chrono::steady_clock::duration budget,
                    std::chrono::steady_clock::duration& solving) {
    // A kind the solver does not model is a warning rather than an error, so such a level passes
    // the check unless strict is set.
    if (!LevelSolver::CanSolve(pieces)) {
        warn("the solver does not model every kind here: not proved solvable");
        return "the solver does not model every kind here";
    }
    std::optional<LevelSolver::Solution> solution;
    try {
        // The caller passes the total time minus what was spent, which can be zero or negative:
        // 1500 ms allowed and 1510 spent gives -10. Throwing the solver's own exception type sends
        // this case through the same report as a search that gave up.
        if (budget <= std::chrono::steady_clock::duration::zero())
            throw LevelSolver::TooLarge("the time for the whole document was spent on the levels before it");
        const auto start = std::chrono::steady_clock::now();
        try {
            solution = LevelSolver::Solve(pieces, maxStates, budget);
        } catch (...) {
            // A search that gives up has used time too. Without this, the levels after it would be
            // given time that is already gone.
            solving += std::chrono::steady_clock::now() - start;
            throw;
        }
        solving += std::chrono::steady_clock::now() - start;
    } catch (const LevelSolver::TooLarge& e) {
        fail(std::string("too large to prove solvable: ") + e.what() +
             " (raise --max-states or --max-seconds to search further)");
        return "too large to prove";
    }
    // An empty result means the search ended without finding a solution, which is a firm answer;
    // running out of bounds arrives as an exception instead.
    if (!solution) {
        fail("no sequence of moves solves it");
        return "no moves solve it";
    }
    // With par 5 the limit is 13: a fewest of 14 is an error, 7 only a warning about the par, and
    // 5 says nothing. The two cases exclude each other, so a level gets one finding here at most.
    const int limit = level.Moves + kExtraMoves;
    if (solution->moves > limit) {
        fail("needs " + std::to_string(solution->moves) + " moves, more than its par + " + std::to_string(kExtraMoves) +
             " (" + std::to_string(limit) + ")");
    } else if (solution->moves != level.Moves) {
        warn("par " + std::to_string(level.Moves) + " is not the fewest moves, " + std::to_string(solution->moves));
    }
    // A fresh stream, so the caller's left alignment does not apply and the move count is
    // right-aligned. The "no " with a trailing space is as wide as "yes" and keeps the columns in
    // line.
    std::ostringstream v;
    v << "fewest moves " << std::setw(2) << solution->moves << " within par + " << kExtraMoves << " "
      << (solution->moves <= limit ? "yes" : "no ") << " par is the fewest "
      << (solution->moves == level.Moves ? "yes" : "no");
    return v.str();
}

// The level world-level of a document and its pieces; reports on err and
// returns none when it cannot be loaded or its board built.
std::optional<std::pair<GameLevel, std::vector<PlacedPiece>>> LoadBoard(const std::filesystem::path& file, int world,
                                                                        int level, std::ostream& err) {
    auto text = ReadFile(file, err);
    if (!text) return std::nullopt;
    try {
        auto container = LevelDocument::Parse(*text, file.string());
        // A reference into the container, which ends with this block; the pair returned below
        // takes its own copy of the level.
        const GameLevel& found = LevelUtil::FindLevel(container, world, level);
        // Thrown rather than printed so that a missing grid is reported by the same handler as a
        // broken cell.
        if (!found.Grid) throw PieceCodeError("level \"" + found.ID + "\" has no <grid>");
        auto pieces = BoardLayout::Pieces(*found.Grid, found.ID);
        return std::pair{found, std::move(pieces)};
    } catch (const LevelDocumentError& e) {
        err << e.what() << "\n";
    } catch (const LevelNotFoundError& e) {
        err << file.string() << ": " << e.what() << "\n";
    } catch (const PieceCodeError& e) {
        err << file.string() << ": the board cannot be built: " << e.what() << "\n";
    }
    return std::nullopt;
}

// The catalogue beside the document: every playable entry must find the
// content level its Args name. Nothing is said when there is no catalogue.
template <class Warn>
void CheckCatalogue(const std::filesystem::path& folder, const GameLevelContainer& container, Warn&& warn) {
    namespace LM = Tarn::LevelManager;
    // Tested first because a document may be checked on its own, away from the game's resources.
    if (!std::filesystem::is_directory(folder / LM::LevelConfig::kFolder)) return;
    const auto oldRoot = engine::Resources::Root();
    // The catalogue is found through the process-wide root, so the root points at the document's
    // folder for this one call and is then put back for the rest of the program.
    engine::Resources::SetRoot(folder);
    std::shared_ptr<LM::LevelConfig> config = LM::LevelConfig::FindActive();
    engine::Resources::SetRoot(oldRoot);
    const std::string source = (folder / LM::LevelConfig::kFolder).string();
    if (!config) {
        warn(source + ": warning: no active catalogue");
        return;
    }
    // Without a <Levels> element this set stays empty, and every catalogue entry that is not OTHER
    // is warned about below.
    std::set<std::string> ids;
    for (auto& level : container.Levels.value_or(std::vector<GameLevel>{})) ids.insert(level.ID);
    // Entries of type OTHER are passed over. The others are matched by the exact text of their
    // Args, since the set holds the ids as written.
    for (auto& group : config->Groups())
        for (auto& level : group->Levels())
            if (level->Type() != LM::Levels::LevelType::OTHER && !ids.count(level->Args()))
                warn(source + ": warning: catalogue level \"" + level->Name() + "\" plays \"" + level->Args() +
                     "\", which the level document does not have");
}

// The settings beside the document: a game service the game does not know
// would be replaced by the default without a word in the content.
template <class Warn>
void CheckSettings(const std::filesystem::path& folder, Warn&& warn) {
    const std::filesystem::path file = folder / "settings.json";
    std::ifstream in(file, std::ios::binary);
    // A settings file that cannot be opened is passed over in silence, as is one without the
    // setting.
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json settings;
    try {
        // The parse error is a subclass of the general JSON exception, so its handler has to stand
        // first to be reached.
        settings = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // Not the parser's message: it may quote a secret near the fault.
        warn(file.string() + ": warning: not valid JSON at byte " + std::to_string(e.byte) +
             ", so the game runs with no settings");
        return;
    } catch (const nlohmann::json::exception&) {
        // A number such as 1e999 is valid JSON text but overflows a double, and the library throws
        // a different exception for it, one that carries no byte position.
        warn(file.string() + ": warning: a number too large to read, so the game runs with no settings");
        return;
    }
    // The setting can be looked up only in an object; a top level that is an array or a bare value
    // is left without a warning.
    if (!settings.is_object() || !settings.contains(GameService::kAdapterSetting)) return;
    const auto& service = settings[GameService::kAdapterSetting];
    const std::string known = std::string(GameService::kAdapterGooglePlay) + " or " + GameService::kAdapterEditor;
    if (!service.is_string())
        warn(file.string() + ": warning: " + GameService::kAdapterSetting + " is not text; the game uses " +
             GameService::kAdapterGooglePlay + " (the names are " + known + ")");
    else if (const auto name = service.get<std::string>();
             name != GameService::kAdapterGooglePlay && name != GameService::kAdapterEditor)
        warn(file.string() + ": warning: " + GameService::kAdapterSetting + " \"" + name +
             "\" names no game service; the game uses " + GameService::kAdapterGooglePlay + " (the names are " + known +
             ")");
}

}  // namespace

// Each level's findings go to err as they turn up, while its summary is gathered and written to
// out as one line at the end. Warnings change the exit code only under strict.
int LevelReport::Check(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                       const CheckOptions& options) {
    auto text = ReadFile(file, err);
    if (!text) return 1;
    const std::string source = file.string();
    int errors = 0, warnings = 0;

    // What the game reads is not all that makes an XML document: authors'
    // tools take only well-formed ones.
    auto xmlFaults = XmlWellFormedFaults(*text);
    for (auto& f : xmlFaults)
        err << source << ":" << f.line << ":" << f.column << ": not well-formed XML: " << f.message << "\n";
    errors += static_cast<int>(xmlFaults.size());
    // This call collects its errors beside the levels it could read, so it is made even after XML
    // faults, and the levels in the result are still checked.
    auto result = LevelDocument::Read(*text);
    // Searching backwards from position 0 can match only at the very start, so the rfind below is
    // a prefix test.
    for (auto& issue : result.errors) {
        // The game's reader's own word on a text both refuse adds nothing.
        if (!xmlFaults.empty() && issue.message.rfind("not well-formed XML", 0) == 0) continue;
        err << issue.Describe(source) << "\n";
        ++errors;
    }

    // Asked only when the reader found no error, since an error may itself be why the levels are
    // absent. A <Levels> element that is present but empty gives no warning.
    if (result.errors.empty() && !result.container.Levels) {
        ++warnings;
        err << source << ": warning: no <Levels> element; no level can be loaded\n";
    }
    std::set<std::string> seen;
    // Shared by all levels, so a kind without a template is reported once for the document and not
    // again for each level that uses it.
    std::set<int> missingKinds;
    int count = 0;
    // The running total of solver time. If two levels took 200 and 300 ms of a 1500 ms budget, the
    // third may use 1000.
    std::chrono::steady_clock::duration solving{};
    for (auto& level : result.container.Levels.value_or(std::vector<GameLevel>{})) {
        ++count;
        std::ostringstream line;
        // The left alignment stays in force for the later fields of this line, while each width
        // counts only for the next item.
        line << std::left << std::setw(8) << ("\"" + level.ID + "\"") << " par " << std::setw(3) << level.Moves
             << " tutorial " << (level.HasTutorial ? "yes" : "no ");
        // This and fail add the level's name and raise the counters. They are also handed to
        // Verdict, so its findings count like those made here.
        auto warn = [&](const std::string& what) {
            ++warnings;
            err << source << ": warning: level \"" << level.ID << "\": " << what << "\n";
        };
        auto fail = [&](const std::string& what) {
            ++errors;
            err << source << ": error: level \"" << level.ID << "\": " << what << "\n";
        };
        // The duplicate is still checked in full, so faults in its board are not hidden.
        if (!seen.insert(level.ID).second) warn("another level before it has the same id; this one is never loaded");
        try {
            // The key is built again from the two numbers read out of the id. If the text comes
            // back different, a lookup by key cannot match what the document holds.
            if (LevelUtil::LevelKey(level.World(), level.Level()) != level.ID)
                warn("never loaded: ids are compared as text, write it \"" +
                     LevelUtil::LevelKey(level.World(), level.Level()) + "\"");
        } catch (const LevelDocumentError& e) {
            warn(std::string("never loaded: ") + e.what());
        }
        if (level.HasTutorial) {
            try {
                std::string overlay = LevelUtil::TutorialPath(level.World(), level.Level());
                if (!engine::Templates::Find(overlay))
                    warn("opens with a tutorial, but there is no overlay " + overlay);
            } catch (const LevelDocumentError&) {
                // Reported above: the level is never loaded.
            }
        }
        if (!level.Grid) {
            fail("no <grid>; the game cannot open its board");
            // Each early exit writes its line first, so out has one line for every level counted.
            out << line.str() << "  no grid\n";
            continue;
        }
        std::vector<PlacedPiece> pieces;
        try {
            // No id is passed here, because fail already puts the level's id before the message.
            pieces = BoardLayout::Pieces(*level.Grid);
        } catch (const PieceCodeError& e) {
            fail(std::string(e.what()) + "; the game cannot open its board");
            out << line.str() << "  broken cell\n";
            continue;
        }
        // The insert is reached only when the template is missing, and it succeeds only for the
        // first such piece.
        for (auto& p : pieces)
            if (!engine::Templates::Find(LevelUtil::kSquarePathPrefix + std::to_string(p.code.kind)) &&
                missingKinds.insert(p.code.kind).second)
                warn("piece kind " + std::to_string(p.code.kind) + " has no template " + LevelUtil::kSquarePathPrefix +
                     std::to_string(p.code.kind) + " (the first level that uses it)");
        // Being solved at the start is only a warning, and the board still goes to the solver.
        bool solved = BoardRules::BoardPasses(BoardLayout::Codes(pieces));
        if (solved) warn("solved as it lies: the first move may undo it, and no move is asked");
        line << " pieces " << std::setw(2) << pieces.size() << " solved at start " << (solved ? "yes" : "no ");
        // The remaining time is worked out before the call and passed by value; the total is
        // passed by reference, and Verdict adds this level's share to it.
        line << " " << Verdict(level, pieces, warn, fail, options.maxStates, options.maxTime - solving, solving);
        out << line.str() << "\n";
    }
    // These findings belong to no level and bring their own file name, so they need a prefix-free
    // variant that still counts.
    auto warnOutside = [&](const std::string& what) {
        ++warnings;
        err << what << "\n";
    };
    // For a bare file name the parent path is empty, and the names joined to it are then looked up
    // in the current directory.
    CheckCatalogue(file.parent_path(), result.container, warnOutside);
    CheckSettings(file.parent_path(), warnOutside);
    // Counted in microseconds and divided by a floating 1000 to keep the fraction: 12345 becomes
    // 12.3 ms, where a cast to whole milliseconds would print 12.0.
    const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(solving).count() / 1000.0;
    const bool failed = errors > 0 || (options.strict && warnings > 0);
    out << count << " level" << (count == 1 ? "" : "s") << ", " << errors << " error" << (errors == 1 ? "" : "s")
        << ", " << warnings << " warning" << (warnings == 1 ? "" : "s") << "; the solver took " << std::fixed
        << std::setprecision(1) << ms << " ms"
        << (failed && errors == 0 ? "; --strict: the warnings fail the check" : "") << "\n";
    return failed ? 1 : 0;
}

int LevelReport::Show(const std::filesystem::path& file, int world, int level, std::ostream& out, std::ostream& err) {
    auto board = LoadBoard(file, world, level, err);
    if (!board) return 1;
    // Both names refer into board, so it must stay alive until the output is done.
    const auto& [found, pieces] = *board;
    // The ordered type writes keys in the order they are added; the plain one would sort them.
    nlohmann::ordered_json j;
    j["id"] = found.ID;
    j["name"] = found.Name;
    j["moves"] = found.Moves;
    j["tutorial"] = found.HasTutorial;
    auto grid = nlohmann::ordered_json::array();
    for (auto& row : *found.Grid) grid.push_back(row);
    j["grid"] = grid;
    auto list = nlohmann::ordered_json::array();
    for (auto& p : pieces)
        list.push_back({{"line", p.line}, {"column", p.column}, {"kind", p.code.kind}, {"sides", p.code.sides}});
    j["pieces"] = list;
    // The whole text is made before any of it is written, so a dump that throws leaves nothing
    // half-printed on out.
    std::string text;
    try {
        text = j.dump();
    } catch (const nlohmann::json::type_error&) {
        // JSON holds UTF-8 only; the document's bytes are not checked when read.
        text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        err << file.string() << ": warning: level \"" << found.ID
            << "\" holds bytes that are not UTF-8; they are shown as U+FFFD\n";
    }
    out << text << "\n";
    return 0;
}

int LevelReport::Solve(const std::filesystem::path& file, int world, int level, std::ostream& out, std::ostream& err,
                       const CheckOptions& bounds) {
    auto board = LoadBoard(file, world, level, err);
    if (!board) return 1;
    const auto& [found, pieces] = *board;
    const std::string name = "level \"" + found.ID + "\"";
    try {
        // One level may use the full time here. Its par is printed but not enforced, so a level
        // needing more than par + 8 moves still returns 0.
        auto solution = LevelSolver::Solve(pieces, bounds.maxStates, bounds.maxTime);
        if (!solution) {
            err << file.string() << ": " << name << ": no sequence of moves solves it\n";
            return 1;
        }
        out << name << ": fewest moves " << solution->moves << " (par " << found.Moves << ", " << solution->states
            << " positions searched)\n";
        // The addition binds tighter than the stream operator, so the width applies to the
        // finished number and steps 1 to 999 line up.
        for (std::size_t i = 0; i < solution->sequence.size(); ++i)
            out << std::setw(3) << i + 1 << ". " << solution->sequence[i].Describe() << "\n";
        return 0;
    } catch (const std::invalid_argument& e) {
        err << file.string() << ": " << name << ": " << e.what() << "\n";
    } catch (const LevelSolver::TooLarge& e) {
        err << file.string() << ": " << name << ": too large to prove solvable: " << e.what()
            << " (raise --max-states or --max-seconds to search further)\n";
    }
    // Reached only after one of the handlers above has printed its reason.
    return 1;
}
