/*
 * Keeps the Text of its object in step with the localisation table, from creation until OnDestroy
 * unsubscribes it.
 */
#include "game/select/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

void LocalizedText::OnCreate() {
    _localization = engine::Localization::Instance();
    // The handler holds a Ref instead of a bare `this` and asks it at each call, so it does
    // nothing once Get gives null.
    if (auto* table = _localization.Get())
        languageChanged_ = table->LanguageChanged.Subscribe([self = engine::Ref<LocalizedText>(this)](const std::string&) {
            if (auto* t = self.Get()) t->Refresh();
        });
    Refresh();
}

void LocalizedText::OnDestroy() {
    if (auto* table = _localization.Get()) table->LanguageChanged.Unsubscribe(languageChanged_);
}

void LocalizedText::Refresh() {
    auto* table = _localization.Get();
    auto* text = GetComponent<engine::Text>();
    if (!table || !text) return;
    std::string s = table->GetText(Key);
    // Only the first "{0}" is replaced.
    if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, Argument);
    text->text = s;
}
