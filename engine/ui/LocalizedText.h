#pragma once
// Shows the localised text of a key in the text widget on its object, each
// time the object is shown and when the language changes, with {0}, {1}, ...
// replaced by args. Without a localisation table the key itself shows; a key
// the table lacks shows `fallback` when there is one.
// Use it for every text the game shows; the game's LocalizationText is the
// authored scripts' fixed label and stays only for them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class Localization;

class LocalizedText : public engine::Component {
public:
    std::string key;
    std::vector<std::string> args;
    std::string fallback;

    // The text of key in the current language (the key itself without a table).
    static std::string Lookup(const std::string& key);
    // text with each {i} replaced by args[i].
    static std::string Format(std::string text, const std::vector<std::string>& args);
    // Sets the key and its arguments and shows the text at once.
    void Show(const std::string& newKey, std::vector<std::string> newArgs = {}, std::string newFallback = {});
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Localization> _table;
    engine::Subscription _languageChanged = 0;
};

}  // namespace engine
