// The level document: what the game reads of it (levels, ids, boards), the
// checker's well-formedness scan and what `quadrelle-levels show` prints of it.
#include <sstream>

#include "fuzz/support/FuzzSupport.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/PieceCodeError.h"
#include "game/content/LevelDocument.h"
#include "game/content/LevelDocumentError.h"
#include "game/content/LevelUtil.h"
#include "tools/levels/LevelReport.h"
#include "tools/levels/XmlCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    const std::string text = fuzz::Text(data, size);
    // The checker's own reading of XML: faults with a place in the text.
    for (auto& f : XmlWellFormedFaults(text))
        fuzz::Check(f.line >= 1 && f.column >= 1 && !f.message.empty(), "a fault has a place and words");
    auto result = LevelDocument::Read(text);
    for (auto& issue : result.errors) (void)issue.Describe("fuzz.xml");

    int world = 1, level = 1;
    for (auto& l : result.container.Levels.value_or(std::vector<GameLevel>{})) {
        try {
            world = l.World();
            level = l.Level();
            fuzz::Check(LevelUtil::LevelKey(world, level).size() <= l.ID.size(),
                        "a level key is never longer than its id");
        } catch (const LevelDocumentError&) {
        }
        if (!l.Grid) continue;
        try {
            auto pieces = BoardLayout::Pieces(*l.Grid, l.ID);
            fuzz::Check(pieces.size() <= 16, "a board holds at most 16 pieces");
            (void)BoardRules::BoardPasses(BoardLayout::Codes(pieces));
        } catch (const PieceCodeError&) {
        }
    }

    // The tool reads a file: the last level with a readable id is shown.
    auto file = fuzz::ScratchDir() / "levels.xml";
    fuzz::WriteFile(file, text);
    std::ostringstream out, err;
    int code = LevelReport::Show(file, world, level, out, err);
    fuzz::Check(code == 0 || code == 1, "show answers 0 or 1");
    fuzz::Check(code != 0 || !out.str().empty(), "a shown level prints something");
    return 0;
}
