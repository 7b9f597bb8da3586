#pragma once
// Shows the localised text of a key in the text widget on its object, each
// time the object is shown and when the language changes. Without a
// localisation table the key itself shows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Localization;
}

class LocalizedText : public engine::Component {
public:
    std::string key;

    // The text of key in the current language (the key itself without a table).
    static std::string Lookup(const std::string& key);
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Localization> _table;
    engine::Subscription _languageChanged = 0;
};
