#pragma once
// The player's language: switched on the menu and remembered in the
// preference store. A run's --lang wins for that run only; without either
// the device's language decides.
#include <string>

namespace engine {
class Localization;
}

struct LanguageChoice {
    // The stored key; its value is a language code with a table ("pt-BR").
    static constexpr const char* kPrefKey = "Language";

    // The language a run starts in.
    static std::string StartLanguage();
    // Shows the table's next language at once and remembers it; returns it.
    static std::string SwitchToNext(engine::Localization& table);
    // Shows that language at once and remembers it (a code the table has).
    static void Choose(engine::Localization& table, const std::string& code);
};
