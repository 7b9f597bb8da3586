/*
 * Settles the starting language from the command line, then the stored code, then the system's
 * language, and handles switching during play. SwitchToNext picks the neighbour in the table's
 * list and leaves showing and storing it to Choose.
 */
#include "game/app/LanguageChoice.h"

#include <algorithm>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/text/Localization.h"
#include "game/app/LaunchOptions.h"
#include "game/app/Splash.h"

std::string LanguageChoice::StartLanguage() {
    const std::string& asked = LaunchOptions::Current().language;
    if (!asked.empty()) return asked;
    // A stored code without a table (an older or a changed file) is passed over, not trusted.
    const std::string stored = engine::Prefs::GetString(kPrefKey);
    // The check returns an error text, so empty means the table exists.
    if (!stored.empty() && LaunchOptions::CheckLanguageTable(stored).empty()) return stored;
    return Splash::LanguageFor(engine::Platform::SystemLanguage());
}

std::string LanguageChoice::SwitchToNext(engine::Localization& table) {
    const auto languages = table.Languages();
    if (languages.empty()) return table.CurrentLanguage();
    auto at = std::find(languages.begin(), languages.end(), table.CurrentLanguage());
    // Wraps round: with en, es, pt-BR, the step after pt-BR is en. A current language not in the
    // list also leads to the first.
    const std::string next = at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
    Choose(table, next);
    return next;
}

void LanguageChoice::Choose(engine::Localization& table, const std::string& code) {
    const auto languages = table.Languages();
    // An unknown code changes nothing, so it is never stored here.
    if (std::find(languages.begin(), languages.end(), code) == languages.end()) return;
    table.SetCurrentLanguage(code);
    engine::Prefs::SetString(kPrefKey, code);
    // The choice outlives --lang: the switch is the player's word.
    LaunchOptions::Current().language.clear();
}
