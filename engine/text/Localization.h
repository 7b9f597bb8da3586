#pragma once
// The localisation table as a component: every table of
// resources/Localization/<language code>.json (an object of key -> text),
// the current language, and text by key. A missing key gives the key
// itself and a warning; so does a missing table.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Localization : public Component {
public:
    static constexpr const char* kFolder = "Localization";
    static constexpr const char* kDefaultLanguage = "en-US";

    // The first active one in the loaded scenes, or null.
    static Localization* Instance();

    const std::string& CurrentLanguage() const { return language_; }
    // An unknown code is kept (texts then fall back to their keys) and warned about.
    void SetCurrentLanguage(const std::string& code);
    std::vector<std::string> Languages() const;

    std::string GetText(const std::string& key) const;
    bool HasKey(const std::string& key) const;

    Event<const std::string&> LanguageChanged;

    // Reads the tables again (OnCreate does it once).
    void Reload();

protected:
    void OnCreate() override;

private:
    std::map<std::string, std::map<std::string, std::string>> tables_;
    std::string language_ = kDefaultLanguage;
    bool loaded_ = false;
};

}  // namespace engine
