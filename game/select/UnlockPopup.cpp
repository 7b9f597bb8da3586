/*
 * Fills in the unlock popup and brings it on screen. OnCreate asks the LevelSelectManager which
 * world is pending, so that value must be set before the popup is instantiated; it then picks the
 * end-of-game text, a world's name or an empty message. OnStart plays the fanfare and animates the
 * dim and the card. The continue button destroys the popup's whole object.
 */
#include "game/select/UnlockPopup.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Motion.h"
#include "engine/core/RectTransform.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/levelmanager/UnlockWorld.h"
#include "game/select/LevelSelectManager.h"

void UnlockPopup::OnCreate() {
    int world = -1;
    if (auto* screen = engine::GameObject::FindObjectOfType<LevelSelectManager>()) world = screen->PendingWorld();
    auto text = [](const std::string& key) { return engine::LocalizedText::Lookup(key); };
    if (world == UnlockWorld::kCatalogueFinished) {
        Title->text = text("selectAllDoneTitle");
        Message->text = text("selectAllDoneText");
    } else {
        Title->text = text("selectNewWorldTitle");
        const std::string name = "selectWorld" + std::to_string(world);
        auto* table = engine::Localization::Instance();
        // World 3 asks for the key "selectWorld3". Without a table the check is skipped, and
        // Lookup decides what is shown.
        if (table && !table->HasKey(name)) {
            // An edited save: no such world to name.
            engine::Log::Warning("UnlockPopup: world " + std::to_string(world) + " has no name; the popup shows none");
            Message->text.clear();
        } else {
            Message->text = text(name);
        }
    }
    Continue->onClick.Subscribe(*this, [this] { engine::Destroy(&gameObject()); });
}

void UnlockPopup::OnStart() {
    // In the first frame, once the screen has muted the source when sound is off.
    if (auto* source = GetComponent<engine::AudioSource>(); source && Fanfare) source->PlayOneShot(Fanfare);
    if (auto* dim = Dim.Get()) {
        // Starts fully clear, since the fade runs from the current alpha up to kDimAlpha.
        dim->SetAlpha(0);
        engine::tween::Fade(*dim, kDimAlpha, engine::Motion::FadeSeconds(0.25f));
    }
    // Reduced motion: the card is simply there.
    if (auto* card = Card.Get(); card && !engine::Motion::Reduced()) {
        // The resting place is read before the card is shifted by -80; read afterwards, the tween
        // would end at the shifted place.
        engine::Vector3 rest = card->LocalPosition();
        card->SetLocalPosition(rest + engine::Vector3{0, -80, 0});
        engine::tween::MoveLocal(*card, rest, 0.3f);
    }
}
