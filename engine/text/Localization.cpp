/*
 * Reads one text table per language into a map keyed by language code and answers lookups against
 * the current language. Reload fills the map; OnCreate or SetCurrentLanguage triggers it when the
 * loaded flag is still unset. The lookups are const and do not load, so before that GetText finds
 * no table and gives back the key.
 */
#include "engine/text/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

Localization* Localization::Instance() { return GameObject::FindObjectOfType<Localization>(); }

void Localization::OnCreate() {
    if (!loaded_) Reload();
}

void Localization::Reload() {
    // Set before the reading, so a folder with no usable table is not read again by each language
    // change.
    loaded_ = true;
    tables_.clear();
    for (auto& asset : Resources::LoadAllText(kFolder)) {
        // The language code is the file's name: "Localization/pt-BR" -> "pt-BR".
        std::string code = asset->Name();
        if (auto slash = code.rfind('/'); slash != std::string::npos) code = code.substr(slash + 1);
        try {
            auto j = nlohmann::json::parse(asset->Text());
            if (!j.is_object()) throw std::runtime_error("the table is not a JSON object");
            // Created only after the parse and the object check: a broken file adds no language,
            // while an empty object does.
            auto& table = tables_[code];
            for (auto& [k, v] : j.items()) {
                if (v.is_string())
                    table[k] = v.get<std::string>();
                else
                    Log::Warning("localization " + code + ": key \"" + k + "\" has no text");
            }
        } catch (const std::exception& e) {
            Log::Error("localization table " + asset->Name() + ": " + e.what());
        }
    }
}

void Localization::SetCurrentLanguage(const std::string& code) {
    if (!loaded_) Reload();
    if (!tables_.count(code)) Log::Warning("localization: no table for language \"" + code + "\"");
    // Stored before the event, so a listener that calls GetText already reads the new language.
    language_ = code;
    LanguageChanged.Invoke(code);
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> out;
    for (auto& [k, v] : tables_) out.push_back(k);
    return out;
}

bool Localization::HasKey(const std::string& key) const {
    auto t = tables_.find(language_);
    return t != tables_.end() && t->second.count(key);
}

std::string Localization::GetText(const std::string& key) const {
    auto t = tables_.find(language_);
    if (t != tables_.end()) {
        auto it = t->second.find(key);
        if (it != t->second.end()) return it->second;
    }
    Log::Warning("localization: no text for key \"" + key + "\" in " + language_);
    return key;
}

}  // namespace engine
