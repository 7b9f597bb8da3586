/*
 * Turns the achievements' JSON into a list that the game can search by identifier and show in the
 * player's language. Shipped asks the resource loader for the list and falls back to an empty one.
 * LoadFromFile reads the text and leaves the work to FromJson, which checks entries in file order
 * and reports a problem together with the path of the field, such as an entry's Id.
 */
#include "game/services/ServiceAchievementList.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/content/AssetReader.h"

namespace {

constexpr const char* kEnglish = "en-US";

// A missing key gives an empty map, so an entry may leave out its name or description; InLanguage
// then returns an empty text for it.
std::map<std::string, std::string> ReadTexts(const AssetReader& r, const AssetReader::json& obj,
                                             const std::string& where, const char* key) {
    std::map<std::string, std::string> out;
    auto it = obj.find(key);
    if (it == obj.end()) return out;
    const std::string at = AssetReader::Join(where, key);
    if (!it->is_object()) r.Fail(at, "expected an object of language code -> text");
    for (auto& [language, text] : it->items()) {
        if (!text.is_string()) r.Fail(AssetReader::Join(at, language), "expected a text");
        out[language] = text.get<std::string>();
    }
    return out;
}

}  // namespace

// Returns a reference into texts, which must outlive its use. The last resort is the first code in
// map order: with only "fr" and "pt-BR" present, asking for "de" gives the "fr" text.
const std::string& ServiceAchievement::InLanguage(const std::map<std::string, std::string>& texts,
                                                  const std::string& language) {
    static const std::string kNone;
    if (auto it = texts.find(language); it != texts.end()) return it->second;
    if (auto it = texts.find(kEnglish); it != texts.end()) return it->second;
    return texts.empty() ? kNone : texts.begin()->second;
}

// The pointer leads into this list's vector, so keep it no longer than the list. Comparison is
// exact, case included.
const ServiceAchievement* ServiceAchievementList::Find(const std::string& id) const {
    for (const auto& a : achievements_)
        if (a.Id == id) return &a;
    return nullptr;
}

std::shared_ptr<const ServiceAchievementList> ServiceAchievementList::Shipped() {
    if (auto list = engine::Resources::Load<ServiceAchievementList>(kPath)) return list;
    // One shared empty list serves every failed load. Find returns null for any identifier in it,
    // so LocalGameClient refuses each report instead of having to handle a null list.
    static const auto empty = std::make_shared<const ServiceAchievementList>();
    engine::Log::Error(std::string("The game service's list of achievements (") + kPath +
                       ") is missing or cannot be read; no achievement can be reported");
    return empty;
}

std::shared_ptr<ServiceAchievementList> ServiceAchievementList::FromJson(const std::string& text,
                                                                         const std::string& source) {
    AssetReader r(source);
    const auto j = r.Parse(text);
    r.CheckKeys(j, "", {"Achievements"});
    auto list = std::make_shared<ServiceAchievementList>();
    std::set<std::string> seen;
    if (const auto* entries = r.Array(j, "", "Achievements")) {
        for (size_t i = 0; i < entries->size(); ++i) {
            const auto& e = (*entries)[i];
            const std::string where = AssetReader::At("Achievements", i);
            r.CheckKeys(e, where, {"Id", "Incremental", "Name", "Description"});
            ServiceAchievement a;
            a.Id = r.String(e, where, "Id");
            if (a.Id.empty()) r.Fail(AssetReader::Join(where, "Id"), "missing or empty");
            // insert reports false for an identifier already seen, so the later of two equal
            // entries is the one named in the error.
            if (!seen.insert(a.Id).second) r.Fail(AssetReader::Join(where, "Id"), "\"" + a.Id + "\" is listed twice");
            a.Incremental = r.Bool(e, where, "Incremental", false);
            a.Name = ReadTexts(r, e, where, "Name");
            a.Description = ReadTexts(r, e, where, "Description");
            list->achievements_.push_back(std::move(a));
        }
    }
    return list;
}

std::shared_ptr<ServiceAchievementList> ServiceAchievementList::LoadFromFile(const std::filesystem::path& file,
                                                                             const std::string&) {
    // The path doubles as the source, so errors point at the file on disk.
    return FromJson(AssetReader::ReadFile(file.string()), file.string());
}
