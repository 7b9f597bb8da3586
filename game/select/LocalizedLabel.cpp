/*
 * Writes the table's text for Key into the Text beside it at creation and on each language change,
 * with Argument in place of the first "{0}".
 */
#include "game/select/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

void LocalizedLabel::OnCreate() {
    _localization = engine::Localization::Instance();
    if (auto* table = _localization.Get())
        languageChanged_ = table->LanguageChanged.Subscribe(*this, [this](const std::string&) { Refresh(); });
    Refresh();
}

void LocalizedLabel::OnDestroy() {
    if (auto* table = _localization.Get()) table->LanguageChanged.Unsubscribe(languageChanged_);
}

// Code that changes Key or Argument after creation must call this to show them.
void LocalizedLabel::Refresh() {
    auto* table = _localization.Get();
    auto* text = GetComponent<engine::Text>();
    if (!table || !text) return;
    std::string s = table->GetText(Key);
    if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, Argument);
    text->text = s;
}
