#pragma once
// Fills the text widget on its object from the localisation table, once,
// before its first frame (a later change of language does not refresh it).
// The authored scripts' label, kept as they name it; new code uses
// engine::LocalizedText, which follows a change of language and takes
// arguments.
#include <string>

#include "engine/core/Component.h"

class LocalizationText : public engine::Component {
public:
    std::string TextKey;

protected:
    void OnStart() override;
};
