// The web build ships its two fonts cut to the characters of the game's
// texts (engine/backend/web/font_subset.py). Every character of every shipped
// text, and all of printable ASCII and Latin-1, must keep its glyph in the cut
// fonts: a text with a letter the cut misses fails here, not on a phone.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The source tree's root, found as the parent of the resource folder. The macro must not end in a
// slash, or parent_path would give the resource folder itself.
const fs::path kSource = fs::path(QUADRELLE_RESOURCE_DIR).parent_path();
// Used twice: given to the script to be cut, and read again as the originals the cut is compared
// with.
const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of bytes that follow the lead byte, told from its top bits: 110 means
        // one, 1110 two, 11110 three. A stray continuation byte matches none of them and gives -1.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text counts as malformed too. Only one byte is
        // skipped, so decoding picks up again at the next good lead byte.
        if (n < 0 || (n > 0 && i + n >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: five bits for n = 1, four for 2, three for 3.
        // For C3 A9 that leaves 3, and the next line makes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = n == 0 ? c : c & (0x3F >> n);
        for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

// Reads a big-endian number, as TrueType stores them. Every read in Mapped goes through the bounds
// check here, so a truncated font throws and fails the test instead of reading past the buffer.
uint32_t Be(const std::string& f, size_t at, int bytes) {
    if (at + bytes > f.size()) throw std::runtime_error("font: a table runs past the file's end");
    uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) v = (v << 8) | static_cast<unsigned char>(f[at + k]);
    return v;
}

// The characters a TrueType font maps to a glyph: its Unicode cmap subtables
// (formats 4 and 12).
std::set<char32_t> Mapped(const std::string& f) {
    std::set<char32_t> out;
    size_t cmap = 0;
    // The table directory starts at byte 12 with 16 bytes a table: the tag first, the table's
    // offset 8 bytes in. An offset of 0 can stand for "not found" because the file's header lies
    // there.
    for (uint32_t t = 0, n = Be(f, 4, 2); t < n; ++t)
        if (f.compare(12 + 16 * t, 4, "cmap") == 0) cmap = Be(f, 12 + 16 * t + 8, 4);
    if (cmap == 0) return out;
    for (uint32_t s = 0, n = Be(f, cmap + 2, 2); s < n; ++s) {
        uint32_t platform = Be(f, cmap + 4 + 8 * s, 2), encoding = Be(f, cmap + 6 + 8 * s, 2);
        // Platform 0 is Unicode; platform 3 is Windows, with encoding 1 for the basic plane and 10
        // for all of Unicode. Other subtables number characters differently and would put wrong
        // codes into the set.
        if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
        size_t at = cmap + Be(f, cmap + 8 + 8 * s, 4);
        uint32_t format = Be(f, at, 2);
        if (format == 4) {
            // The font stores twice the number of segments.
            uint32_t segs = Be(f, at + 6, 2) / 2;
            // Four parallel arrays, with two padding bytes after the first. For 3 segments they
            // start at 14, 22, 28 and 34 bytes into the subtable.
            size_t ends = at + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs,
                   offsets = deltas + 2 * segs;
            for (uint32_t k = 0; k < segs; ++k) {
                uint32_t end = Be(f, ends + 2 * k, 2), start = Be(f, starts + 2 * k, 2);
                uint32_t delta = Be(f, deltas + 2 * k, 2), offset = Be(f, offsets + 2 * k, 2);
                // 0xFFFF closes the segment list and is no character, so it is left out.
                for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
                    // With no offset the glyph is the code plus delta, modulo 65536: 0x41 + 0xFFE3
                    // gives 0x24. Otherwise the offset counts from the place of its own entry in
                    // the offsets array, which is why that address is part of the sum.
                    uint32_t glyph =
                        offset == 0 ? (c + delta) & 0xFFFF : Be(f, offsets + 2 * k + offset + 2 * (c - start), 2);
                    // Delta applies only to a real glyph. Added to 0, it would turn a missing
                    // character into one that seems to be mapped.
                    if (offset != 0 && glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                    if (glyph != 0) out.insert(c);
                }
            }
        } else if (format == 12) {
            // Each group of 12 bytes maps a run of codes to consecutive glyphs; the groups start
            // 16 bytes into the subtable.
            for (uint32_t g = 0, n = Be(f, at + 12, 4); g < n; ++g) {
                uint32_t start = Be(f, at + 16 + 12 * g, 4), end = Be(f, at + 20 + 12 * g, 4);
                uint32_t glyph = Be(f, at + 24 + 12 * g, 4);
                for (uint32_t c = start; c <= end; ++c)
                    if (glyph + (c - start) != 0) out.insert(c);
            }
        }
    }
    return out;
}

// Gathers values only: iterating over an object gives its values, so the keys are not checked as
// text.
void Strings(const json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    for (const auto& v : j) {
        // Iterating over a plain JSON value visits the value itself once, so without this test a
        // string or a number would recurse without end.
        if (j.is_object() || j.is_array()) Strings(v, out);
    }
}

// Every text the game can draw, by where it comes from: the strings of each
// JSON resource (the localizations above all), each XML resource whole (the
// levels' names), and the characters past ASCII in the game's and the
// engine's sources (texts drawn from code).
std::map<std::string, std::vector<std::string>> ShippedTexts() {
    // Keyed by the path from the source root, which a failure prints and the test uses to make
    // sure both localizations were found.
    std::map<std::string, std::vector<std::string>> texts;
    for (const auto& e : fs::recursive_directory_iterator(kSource / "resources")) {
        auto ext = e.path().extension();
        std::string name = fs::relative(e.path(), kSource).string();
        // A JSON file that does not parse throws, which fails the test.
        if (ext == ".json") Strings(json::parse(ReadFile(e.path())), texts[name]);
        if (ext == ".xml" || ext == ".txt") texts[name].push_back(ReadFile(e.path()));
    }
    for (const char* folder : {"game", "engine"}) {
        for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            // Every byte of a multi-byte UTF-8 character is 0x80 or more, so dropping the ASCII
            // leaves whole characters for CodePoints. Comments in the sources are swept in as
            // well, so a character used only there must be in the cut too.
            std::string wide;
            for (char c : ReadFile(e.path()))
                if (static_cast<unsigned char>(c) >= 0x80) wide += c;
            if (!wide.empty()) texts[fs::relative(e.path(), kSource).string()].push_back(wide);
        }
    }
    std::string latin;
    for (char32_t c = 0x20; c < 0x100; ++c) {
        // DEL and the control codes up to 0x9F draw nothing.
        if (c >= 0x7F && c < 0xA0) continue;
        if (c < 0x80) {
            latin += static_cast<char>(c);
        } else {
            // From 0x80 on a character takes two bytes in UTF-8: 0xE9 becomes C3 A9.
            latin += static_cast<char>(0xC0 | (c >> 6));
            latin += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    texts["printable ASCII and Latin-1"].push_back(latin);
    return texts;
}

// Cuts both fonts anew before a test and removes them afterwards. TearDown runs after a skip or a
// failure in SetUp too, so the folder does not stay behind.
class FontSubset : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder; the
        // removal clears what an earlier process with the same id may have left.
        out_ = fs::temp_directory_path() / ("quadrelle-font-subset-" + std::to_string(getpid()));
        fs::remove_all(out_);
        const char* py = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        std::ostringstream cmd;
        cmd << py << " '" << (kSource / "engine/backend/web/font_subset.py").string() << "' --root '"
            << kSource.string() << "' --out '" << out_.string() << "'";
        for (const char* f : kFonts) cmd << " '" << f << "'";
        int rc = std::system(cmd.str().c_str());
        // system() returns a wait status, not the exit code, so it has to be unpacked before it is
        // compared with 3. Any other failure falls through to the assertion.
        if (WIFEXITED(rc) && WEXITSTATUS(rc) == 3)
            GTEST_SKIP() << "fontTools is missing (Debian: apt-get install python3-fonttools)";
        ASSERT_EQ(rc, 0) << cmd.str();
    }
    void TearDown() override { fs::remove_all(out_); }
    fs::path out_;
};

TEST_F(FontSubset, EveryShippedCharacterKeepsItsGlyph) {
    auto texts = ShippedTexts();
    // Guards the test itself: if the walk missed the localizations, the loops below would pass
    // with little to check.
    ASSERT_TRUE(texts.count("resources/Localization/en-US.json"));
    ASSERT_TRUE(texts.count("resources/Localization/pt-BR.json"));
    for (const char* font : kFonts) {
        fs::path cut = out_ / fs::path(font).filename();
        std::string file = ReadFile(cut);
        ASSERT_FALSE(file.empty()) << cut;
        auto mapped = Mapped(file);
        auto original = Mapped(ReadFile(font));
        for (const auto& [where, strings] : texts) {
            for (const auto& s : strings) {
                for (char32_t c : CodePoints(s)) {
                    // Line breaks and tabs come with the XML and text files read whole and need no
                    // glyph.
                    if (c < 0x20) continue;
                    EXPECT_TRUE(mapped.count(c))
                        << fs::path(font).filename() << " lacks U+" << std::hex << static_cast<uint32_t>(c) << " of "
                        << where << (original.count(c) ? " (the cut lost it)" : " (the font has none)");
                }
            }
        }
        // It is a cut: a script no text uses is gone, and the file is a fraction of the original.
        EXPECT_TRUE(original.count(0x0416) && !mapped.count(0x0416)) << "Cyrillic Zhe kept in " << cut;
        // The cut file must be smaller than a quarter of the font it came from.
        EXPECT_LT(file.size() * 4, fs::file_size(font));
    }
}

}  // namespace
