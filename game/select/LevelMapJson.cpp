/*
 * Reads single fields out of parsed JSON and turns a mismatch into a runtime_error that names the
 * source and the field's place. The getters go through Required, or take a default for a missing
 * key, and report through Fail. Callers build the place with Join and At, as in buttons[3].level.
 */
#include "game/select/LevelMapJson.h"

#include <climits>
#include <set>
#include <stdexcept>

using json = nlohmann::json;

json LevelMapJson::Parse(const std::string& text) const {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // parse_error derives from exception, so it has to be caught first to keep its byte
        // position.
        throw std::runtime_error(source_ + ": not valid JSON at byte " + std::to_string(e.byte) + " (" + e.what() +
                                 ")");
    } catch (const json::exception& e) {
        // A number too large for a double, and the like.
        throw std::runtime_error(source_ + ": not readable JSON (" + e.what() + ")");
    }
}

// Has to throw: callers go on to use the value right after the call as if it were good.
void LevelMapJson::Fail(const std::string& field, const std::string& what) const {
    throw std::runtime_error(source_ + ": field '" + field + "': " + what);
}

std::string LevelMapJson::Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

std::string LevelMapJson::At(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

void LevelMapJson::CheckKeys(const json& obj, const std::string& where,
                             std::initializer_list<const char*> known) const {
    if (!obj.is_object()) Fail(where.empty() ? "(top)" : where, "expected an object");
    std::set<std::string> allowed(known.begin(), known.end());
    // Searching from position 0 backwards tests the start of the key, so _comment and _comment2
    // are let through as notes.
    for (auto& [key, value] : obj.items())
        if (!allowed.count(key) && key.rfind("_comment", 0) != 0) Fail(Join(where, key), "unknown field");
}

// The reference points into obj, which must outlive it.
const json& LevelMapJson::Required(const json& obj, const std::string& where, const char* key) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(Join(where, key), "missing");
    return *it;
}

std::string LevelMapJson::String(const json& obj, const std::string& where, const char* key) const {
    const json& v = Required(obj, where, key);
    if (!v.is_string()) Fail(Join(where, key), "expected a text");
    return v.get<std::string>();
}

int LevelMapJson::Int(const json& obj, const std::string& where, const char* key) const {
    const json& v = Required(obj, where, key);
    // 3.0 is a floating number to the library and is refused.
    if (!v.is_number_integer()) Fail(Join(where, key), "expected a whole number");
    auto n = v.get<long long>();
    // Read as a wider type first, so that 3000000000 is reported instead of being cut to int.
    if (n < INT_MIN || n > INT_MAX) Fail(Join(where, key), "out of range");
    return static_cast<int>(n);
}

// The default covers a missing key alone; null or a text still fails.
int LevelMapJson::Int(const json& obj, const std::string& where, const char* key, int def) const {
    return obj.contains(key) ? Int(obj, where, key) : def;
}

float LevelMapJson::Number(const json& obj, const std::string& where, const char* key, float def) const {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_number()) Fail(Join(where, key), "expected a number");
    return it->get<float>();
}

const json& LevelMapJson::Array(const json& obj, const std::string& where, const char* key) const {
    const json& v = Required(obj, where, key);
    if (!v.is_array()) Fail(Join(where, key), "expected a list");
    return v;
}

engine::Vector2 LevelMapJson::Point(const json& value, const std::string& where) const {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(where, "expected [x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}
