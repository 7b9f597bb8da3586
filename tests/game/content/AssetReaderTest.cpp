/*
 * Checks that AssetReader refuses numbers its target type cannot hold, and that the error names
 * the asset. Each case passes a small JSON text through Refusal, which turns the outcome into a
 * string: the message, or nothing when the read succeeds. Two direct reads then confirm the
 * values.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/content/AssetReader.h"

namespace {

// Runs a read of the field "v" of text; the error message, or empty text.
template <class Read>
std::string Refusal(const std::string& text, Read read) {
    AssetReader r("asset.json");
    try {
        // Parse belongs inside the try as well, because 1e999 is refused there, before any field
        // is looked up.
        read(r, r.Parse(text));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(AssetReaderTest, NumbersBeyondTheirTypeAreRefusedWithTheFileNamed) {
    auto asInt = [](const AssetReader& r, const AssetReader::json& j) { (void)r.Int(j, "", "v", 0); };
    auto asFloat = [](const AssetReader& r, const AssetReader::json& j) { (void)r.Float(j, "", "v", 0); };
    struct Case {
        const char* text;
        bool isFloat;
        const char* says;  // empty: read
    } cases[] = {
        {R"({"v": 2147483647})", false, ""},
        {R"({"v": -2147483648})", false, ""},
        {R"({"v": 2147483648})", false, "asset.json: field 'v': out of range"},
        {R"({"v": 18446744073709551615})", false, "asset.json: field 'v': out of range"},
        {R"({"v": -9223372036854775808})", false, "asset.json: field 'v': out of range"},
        {R"({"v": 1e999})", false, "asset.json: a number is too large to read"},
        {R"({"v": 12.5})", true, ""},
        {R"({"v": 1e300})", true, "asset.json: field 'v': out of range"},
        {R"({"v": -1e300})", true, "asset.json: field 'v': out of range"},
        {R"({"v": 1e999})", true, "asset.json: a number is too large to read"},
    };
    for (auto& c : cases) {
        std::string why = c.isFloat ? Refusal(c.text, asFloat) : Refusal(c.text, asInt);
        // An empty expectation needs an empty result. Otherwise rfind from position 0 can match
        // only at the start, so the message may go on after the expected text.
        if (*c.says == '\0')
            EXPECT_EQ(why, "") << c.text;
        else
            EXPECT_EQ(why.rfind(c.says, 0), 0u) << c.text << ": " << why;
    }
    // The table shows only that nothing was thrown. 12.5 is exact in binary, so plain equality
    // works.
    AssetReader r("asset.json");
    EXPECT_EQ(r.Int(r.Parse(R"({"v": 2147483647})"), "", "v", 0), 2147483647);
    EXPECT_EQ(r.Float(r.Parse(R"({"v": 12.5})"), "", "v", 0), 12.5f);
}

}  // namespace
