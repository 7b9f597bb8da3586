/*
 * Reads the XML level list and gathers problems with their places instead of stopping at the
 * first. Read gives the text to a Reader, which walks the parsed tree and adds an issue for each
 * bad value. Only malformed XML or a wrong root element ends the reading early; a level with a bad
 * value is still added to the list. Parse is the strict form on top of Read: it throws one error
 * when the result did not load.
 */
#include "game/content/LevelDocument.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <pugixml.hpp>

#include "game/content/LevelDocumentError.h"

namespace {

struct Position {
    int line = 0, column = 0;
};

Position PositionOf(std::string_view text, std::ptrdiff_t offset) {
    if (offset < 0) return {};
    // An offset past the end gives the place just after the last character.
    auto end = std::min<std::size_t>(static_cast<std::size_t>(offset), text.size());
    Position p{1, 1};
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::string_view TrimXmlSpace(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // The last match must exist, since a first one was found. For " 12 " the positions are 1 and
    // 2, so two characters are kept.
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// XML Schema booleans: "true", "false", "1" or "0" (white space around is allowed).
bool ParseXmlBoolean(std::string_view raw, bool& out) {
    auto s = TrimXmlSpace(raw);
    // The comma sets out and then returns true; for unknown text out keeps its old value.
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

// XML Schema int: optional sign, decimal digits, within 32 bits.
bool ParseXmlInt(std::string_view raw, std::int32_t& out) {
    auto s = TrimXmlSpace(raw);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars takes no "+", so it is removed above; without this test "+-5" would then pass
        // as -5.
        if (s.empty() || s.front() == '-') return false;
    }
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both tests are needed: 3000000000 fails the first and "12x" the second. For "12x" out
    // already holds 12, so callers must go by the returned value.
    return ec == std::errc() && end == s.data() + s.size();
}

// The whole text content of an element (its text and CDATA parts).
std::string TextOf(const pugi::xml_node& node) {
    // CDATA sections split the content into several nodes, joined here in document order. Text
    // inside child elements is left out.
    std::string out;
    for (auto child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    return out;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    LevelDocument::Result Run() {
        LevelDocument::Result result;
        pugi::xml_document doc;
        // Naming the encoding stops pugixml from guessing and converting, so its offsets are
        // offsets into text_.
        auto parsed = doc.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            Add(result, {}, parsed.offset, std::string("not well-formed XML: ") + parsed.description());
            return result;
        }
        auto root = doc.document_element();
        if (std::strcmp(root.name(), "GameLevel") != 0) {
            Add(result, {}, root, "the root element is <" + std::string(root.name()) + ">; it must be <GameLevel>");
            return result;
        }
        auto levels = root.child("Levels");
        if (!levels) return result;  // no level list at all
        // An empty <Levels/> thus gives an empty list, while a document without the element leaves
        // Levels unset.
        result.container.Levels.emplace();
        for (auto node : levels.children("Level")) result.container.Levels->push_back(ReadLevel(result, node));
        return result;
    }

private:
    // An element's place is its "<"; pugixml gives the place of its name.
    void Add(LevelDocument::Result& r, const std::string& id, const pugi::xml_node& node, std::string message) {
        auto offset = node.offset_debug();
        // For "<moves>" starting at offset 10 pugixml reports 11; the character before is "<", so
        // 10 is used. A negative offset passes through as unknown.
        if (offset > 0 && static_cast<std::size_t>(offset) <= text_.size() && text_[offset - 1] == '<') --offset;
        Add(r, id, offset, std::move(message));
    }
    void Add(LevelDocument::Result& r, const std::string& id, std::ptrdiff_t offset, std::string message) {
        auto p = PositionOf(text_, offset);
        r.errors.push_back({id, p.line, p.column, std::move(message)});
    }

    GameLevel ReadLevel(LevelDocument::Result& r, const pugi::xml_node& node) {
        GameLevel level;
        // A missing id reads as an empty text, and the issues of that level then carry no level
        // name. The form of the id is not checked here.
        level.ID = node.attribute("id").value();
        if (auto tutorial = node.attribute("tutorial")) {
            if (!ParseXmlBoolean(tutorial.value(), level.HasTutorial))
                Add(r, level.ID, node, "tutorial=\"" + std::string(tutorial.value()) + "\" is not true, false, 1 or 0");
        }
        // Absent elements are no error: the level keeps its defaults, such as 0 moves and no grid.
        if (auto name = node.child("name")) level.Name = TextOf(name);
        if (auto moves = node.child("moves")) {
            auto text = TextOf(moves);
            if (!ParseXmlInt(text, level.Moves))
                Add(r, level.ID, moves, "<moves> \"" + text + "\" is not a whole number");
        }
        if (auto grid = node.child("grid")) {
            // Caught for each level, so one bad grid does not end the reading; that level just has
            // no Grid.
            try {
                level.SetXmlGrid(TextOf(grid));
            } catch (const LevelDocumentError& e) {
                Add(r, level.ID, grid, std::string("<grid>: ") + e.what());
            }
        }
        return level;
    }

    // Only a view: the caller's text must stay alive while Run works, as places are counted in it.
    std::string_view text_;
};

}  // namespace

std::string LevelDocument::Issue::Describe(std::string_view source) const {
    // Gives, for example, "source:3:5: level "2-5": message", without the parts that are unknown.
    std::string out(source);
    if (line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
    out += ": ";
    if (!levelId.empty()) out += "level \"" + levelId + "\": ";
    return out + message;
}

LevelDocument::Result LevelDocument::Read(std::string_view text) { return Reader(text).Run(); }

GameLevelContainer LevelDocument::Parse(std::string_view text, std::string_view source) {
    auto result = Read(text);
    if (!result.Loaded()) {
        // Relies on a result that did not load holding at least one issue. With three, the text is
        // the first one plus "(and 2 more)".
        std::string message = result.errors.front().Describe(source);
        if (result.errors.size() > 1) message += " (and " + std::to_string(result.errors.size() - 1) + " more)";
        throw LevelDocumentError(message);
    }
    // The move is needed because a member of a local is not moved out by itself; without it every
    // level would be copied.
    return std::move(result.container);
}
