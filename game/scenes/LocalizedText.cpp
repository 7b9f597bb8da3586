/*
 * Enabling takes the current table, subscribes to its language event and then refreshes once;
 * disabling gives the subscription back.
 */
#include "game/scenes/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

std::string LocalizedText::Lookup(const std::string& key) {
    engine::Localization* table = engine::Localization::Instance();
    return table ? table->GetText(key) : key;
}

void LocalizedText::Refresh() {
    if (auto* text = GetComponent<engine::Text>()) text->text = Lookup(key);
}

void LocalizedText::OnEnable() {
    _table = engine::Localization::Instance();
    if (_table)
        _languageChanged = _table->LanguageChanged.Subscribe(*this, [this](const std::string&) { Refresh(); });
    // Runs with or without a table, and catches up with a language changed while the component was
    // disabled.
    Refresh();
}

void LocalizedText::OnDisable() {
    if (_table) _table->LanguageChanged.Unsubscribe(_languageChanged);
    _table = nullptr;
}
