/*
 * Wraps the JSON library so that a bad value ends in a std::runtime_error naming the source. The
 * typed getters share one pattern: an absent key gives the default, and a wrong type or range goes
 * to Fail, which throws. Callers pass the path of the enclosing object as where, built with Join
 * and At while descending. CheckKeys is what refuses a value that is not an object; the getters
 * would find no key in it and return their defaults.
 */
#include "game/content/AssetReader.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

// Line and column (from 1) of a byte offset into text.
std::string Position(const std::string& text, size_t byte) {
    // For "a\nb", offset 2 gives 2:1. Columns count bytes, so a character of two UTF-8 bytes moves
    // the column by two.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

AssetReader::json AssetReader::Parse(const std::string& text) const {
    try {
        // parse_error derives from json::exception, so its handler must stay first or syntax
        // errors would lose their position.
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // e.byte counts from 1 and points at the character that broke the parse.
        throw std::runtime_error(source_ + ":" + Position(text, e.byte == 0 ? 0 : e.byte - 1) + ": not valid JSON (" +
                                 e.what() + ")");
    } catch (const json::exception& e) {
        // Well-formed but beyond the parser: a number too large for a double.
        throw std::runtime_error(source_ + ": a number is too large to read (" + e.what() + ")");
    }
}

void AssetReader::Fail(const std::string& field, const std::string& what) const {
    throw std::runtime_error(source_ + ": field '" + field + "': " + what);
}

void AssetReader::CheckKeys(const json& obj, const std::string& where, const std::set<std::string>& known) const {
    if (!obj.is_object()) Fail(where.empty() ? "(top)" : where, "expected an object");
    for (auto& [key, value] : obj.items())
        if (!known.count(key)) Fail(Join(where, key), "unknown field");
}

std::string AssetReader::Join(const std::string& where, const std::string& key) {
    // Join("Achievements[2]", "Levels") gives "Achievements[2].Levels"; at the top level the key
    // stands alone.
    return where.empty() ? key : where + "." + key;
}

std::string AssetReader::At(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

std::string AssetReader::String(const json& obj, const std::string& where, const char* key,
                                const std::string& def) const {
    auto it = obj.find(key);
    // A key present with the value null is not absent: it fails the type check instead of giving
    // the default.
    if (it == obj.end()) return def;
    if (!it->is_string()) Fail(Join(where, key), "expected a text");
    return it->get<std::string>();
}

bool AssetReader::Bool(const json& obj, const std::string& where, const char* key, bool def) const {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_boolean()) Fail(Join(where, key), "expected true or false");
    return it->get<bool>();
}

std::int32_t AssetReader::Int(const json& obj, const std::string& where, const char* key, std::int32_t def) const {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    // 3.0 is refused too, since the parser stores it as a floating-point number.
    if (!it->is_number_integer()) Fail(Join(where, key), "expected a whole number");
    // Must come before the cast, which would silently change a value such as 3000000000.
    if (!FitsInt32(*it)) Fail(Join(where, key), "out of range");
    return static_cast<std::int32_t>(it->get<long long>());
}

bool AssetReader::FitsInt32(const json& number) {
    if (number.is_number_unsigned()) return number.get<std::uint64_t>() <= INT32_MAX;
    return number.is_number_integer() && number.get<long long>() >= INT32_MIN && number.get<long long>() <= INT32_MAX;
}

float AssetReader::Float(const json& obj, const std::string& where, const char* key, float def) const {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_number()) Fail(Join(where, key), "expected a number");
    // Compared as a double, because 1e39 is a valid double but lies beyond the largest float,
    // about 3.4e38.
    if (std::abs(it->get<double>()) > std::numeric_limits<float>::max()) Fail(Join(where, key), "out of range");
    return it->get<float>();
}

const AssetReader::json* AssetReader::Array(const json& obj, const std::string& where, const char* key) const {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_array()) Fail(Join(where, key), "expected a list");
    // Points into obj, so it is good only while obj lives and is not changed.
    return &*it;
}

std::string AssetReader::ReadFile(const std::string& path) {
    // Binary mode keeps line endings as stored, so byte offsets match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
