/*
 * Each lookup in OnStart throws when it finds nothing, so the widget's text is replaced only once
 * both the widget and the table are there.
 */
#include "game/app/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

void LocalizationText::OnStart() {
    auto* text = GetComponent<engine::Text>();
    if (!text) throw engine::MissingReference("a localised text needs a text widget on its object");
    auto* table = engine::Localization::Instance();
    if (!table) throw engine::MissingReference("no localisation table for \"" + TextKey + "\"");
    text->text = table->GetText(TextKey);
}
