#include "engine/core/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

struct Parsed {
    std::shared_ptr<const TextAsset> source;  // the text the document was read from
    nlohmann::json doc = nlohmann::json::object();
};

// The parsed file, read again whenever the resources give another text.
const nlohmann::json& Document() {
    static Parsed p;
    auto text = Resources::LoadText("settings");
    if (text == p.source && text) return p.doc;
    p.source = text;
    p.doc = nlohmann::json::object();
    if (!text) return p.doc;
    try {
        auto doc = nlohmann::json::parse(text->Text());
        if (doc.is_object())
            p.doc = std::move(doc);
        else
            Log::Error("settings.json: the file must hold one JSON object");
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message may quote the text near the fault, which
        // can be a secret: only the position is logged.
        const std::string& t = text->Text();
        size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, t.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (t[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        Log::Error("settings.json: malformed JSON at line " + std::to_string(line) + ", column " +
                   std::to_string(column) + " (byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        // Well-formed, but the parser cannot hold it: a number beyond a
        // double's range (the only such case). Its message quotes the number.
        Log::Error("settings.json: a number in the file is too large to read; no setting is read from it");
    }
    return p.doc;
}

}  // namespace

std::string Settings::EnvironmentName(std::string_view key) {
    std::string out = "QUADRELLE_";
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        if (std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(key[i - 1]))) out += '_';
        out += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return out;
}

std::optional<std::string> Settings::Get(std::string_view key) {
    const std::string envName = EnvironmentName(key);
    if (const char* env = std::getenv(envName.c_str())) {
        if (*env) return std::string(env);
        // "VAR= game" is how a shell unsets a variable for one run.
        Log::Warning("The environment variable " + envName + " (setting '" + std::string(key) +
                     "') is empty; it is ignored and the settings file serves");
    }
    const auto& doc = Document();
    auto it = doc.find(std::string(key));
    if (it == doc.end()) return std::nullopt;
    if (!it->is_string()) {
        Log::Error("settings.json: the setting '" + std::string(key) + "' is not a text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Get(key);
    return v ? *v : std::string(defaultValue);
}

}  // namespace engine
