/*
 * A reader bound to one source name, which it puts in front of its error messages. The caller
 * parses the text, checks an object's keys and reads its fields, extending the path with Join and
 * At on the way down. It keeps nothing of the parsed document, so the caller must hold the json
 * while using references from Required or Array.
 */
#pragma once
// Reading the level map's JSON files with errors that name the file and the
// field: "LevelSelect/Layout: field 'buttons[3].position': expected [x, y]".
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class LevelMapJson {
public:
    using json = nlohmann::json;

    explicit LevelMapJson(std::string source) : source_(std::move(source)) {}

    json Parse(const std::string& text) const;
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;
    static std::string Join(const std::string& where, const std::string& key);
    // The index counts from 0: At("buttons", 3) gives "buttons[3]", and Join of that with
    // "position" gives "buttons[3].position".
    static std::string At(const std::string& where, size_t index);

    void CheckKeys(const json& obj, const std::string& where, std::initializer_list<const char*> known) const;
    const json& Required(const json& obj, const std::string& where, const char* key) const;
    std::string String(const json& obj, const std::string& where, const char* key) const;
    int Int(const json& obj, const std::string& where, const char* key) const;
    int Int(const json& obj, const std::string& where, const char* key, int def) const;
    float Number(const json& obj, const std::string& where, const char* key, float def) const;
    const json& Array(const json& obj, const std::string& where, const char* key) const;
    engine::Vector2 Point(const json& value, const std::string& where) const;

private:
    std::string source_;
};
