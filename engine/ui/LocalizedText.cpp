/*
 * Fills the Text on the same object from a key, its arguments and a fallback. Show stores the
 * three and calls Refresh, which also runs on enabling and on each language change while enabled.
 * Refresh picks the fallback or the looked-up text and passes either through Format.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

std::string LocalizedText::Lookup(const std::string& key) {
    engine::Localization* table = engine::Localization::Instance();
    return table ? table->GetText(key) : key;
}

std::string LocalizedText::Format(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, so an argument that contains its own mark
        // cannot loop forever. "{0}/{1}" with "3" and "10" becomes "3/10".
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

void LocalizedText::Show(const std::string& newKey, std::vector<std::string> newArgs, std::string newFallback) {
    key = newKey;
    args = std::move(newArgs);
    fallback = std::move(newFallback);
    Refresh();
}

void LocalizedText::Refresh() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    if (key.empty()) {
        // Not given yet: the owner shows it later.
        text->text.clear();
        return;
    }
    engine::Localization* table = engine::Localization::Instance();
    // Without a table nothing counts as missing, so the key is shown even when a fallback is set.
    const bool missing = table && !table->HasKey(key);
    text->text = Format(missing && !fallback.empty() ? fallback : Lookup(key), args);
}

void LocalizedText::OnEnable() {
    // Kept so that OnDisable unsubscribes from the same table it subscribed to.
    _table = engine::Localization::Instance();
    if (_table) _languageChanged = _table->LanguageChanged.Subscribe(*this, [this](const std::string&) { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() {
    if (_table) _table->LanguageChanged.Unsubscribe(_languageChanged);
    _table = nullptr;
}

}  // namespace engine
