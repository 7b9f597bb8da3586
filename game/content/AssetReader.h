#pragma once
// Reads the fields of an authored JSON asset with errors that name the file
// and the field ("Achievements[2].Levels: expected a list") or, for text that
// is not JSON, the line and column.
#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

class AssetReader {
public:
    using json = nlohmann::json;

    explicit AssetReader(std::string source) : source_(std::move(source)) {}
    const std::string& Source() const { return source_; }

    // Parses text, or throws std::runtime_error "source:line:column: ...".
    json Parse(const std::string& text) const;

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;
    // obj must be an object holding only known keys (others are typing mistakes).
    void CheckKeys(const json& obj, const std::string& where, const std::set<std::string>& known) const;
    static std::string Join(const std::string& where, const std::string& key);
    static std::string At(const std::string& where, size_t index);

    std::string String(const json& obj, const std::string& where, const char* key, const std::string& def = {}) const;
    bool Bool(const json& obj, const std::string& where, const char* key, bool def) const;
    std::int32_t Int(const json& obj, const std::string& where, const char* key, std::int32_t def) const;
    float Float(const json& obj, const std::string& where, const char* key, float def) const;
    // Whether a JSON whole number fits in 32 bits (the parser keeps numbers
    // from 0 up as unsigned: one above 2^63 would wrap if read as signed).
    static bool FitsInt32(const json& number);
    // The list under key, or null when absent.
    const json* Array(const json& obj, const std::string& where, const char* key) const;

    // The whole file, or throws std::runtime_error naming it.
    static std::string ReadFile(const std::string& path);

private:
    std::string source_;
};
