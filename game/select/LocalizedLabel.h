#pragma once
// Shows the localisation table's text for Key on the Text of its object,
// in the current language and again whenever the language changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Localization;
}

class LocalizedLabel : public engine::Component {
public:
    std::string Key;
    // Shown in place of "{0}" in the text.
    std::string Argument;

    void Refresh();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Localization> _localization;
    engine::Subscription languageChanged_ = 0;
};
