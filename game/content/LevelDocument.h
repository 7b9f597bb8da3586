#pragma once
// Reads the text of the level document, resources/Levels.xml; its format
// is in docs/levels.md, "The level document".
#include <string>
#include <string_view>
#include <vector>

#include "game/content/GameLevelContainer.h"

class LevelDocument {
public:
    // One fault of the document, with its place (1-based line and column of
    // the text; 0 when not known) and the level it belongs to (empty when none).
    struct Issue {
        std::string levelId;
        int line = 0;
        int column = 0;
        std::string message;
        // "source:line:column: level "id": message".
        std::string Describe(std::string_view source) const;
    };

    struct Result {
        GameLevelContainer container;
        std::vector<Issue> errors;
        bool Loaded() const { return errors.empty(); }
    };

    // Reads as much as can be read and collects every fault on the way. A
    // text that is not well-formed XML gives one fault and no levels.
    static Result Read(std::string_view text);

    // The document, or a LevelDocumentError that describes its first fault
    // (and says how many more there are).
    static GameLevelContainer Parse(std::string_view text, std::string_view source);
};
