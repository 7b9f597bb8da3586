/*
 * Turns an Image or a Text component into one draw command. Both drawers return before adding a
 * command when there is nothing to see, such as zero alpha or no RectTransform. Otherwise they set
 * the colour, place the command, fill in what depends on its scale, and call Finish last with the
 * owning object.
 */
#include "engine/ui/GraphicDrawers.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

void DrawImage(const Component& comp, DrawList::Pen& pen) {
    const auto& img = static_cast<const Image&>(comp);
    auto* rt = img.rectTransform();
    Color col = img.DrawColor();
    if (!rt || col.a <= 0) return;
    Rect local = rt->LocalRect();
    const std::shared_ptr<const Texture>& tex = img.sprite ? img.sprite->GetTexture() : img.texture;
    if (tex && img.preserveAspect) {
        float sw = img.sprite ? img.sprite->TextureRect().width : float(tex->Width());
        float sh = img.sprite ? img.sprite->TextureRect().height : float(tex->Height());
        if (sw > 0 && sh > 0 && local.width > 0 && local.height > 0) {
            // The smaller ratio lets the whole picture fit, and the spare space is split evenly. A
            // 50x50 sprite in a 200x100 rectangle gives k = min(4, 2) = 2, so it is drawn 100x100,
            // 50 units in from the left.
            float k = std::min(local.width / sw, local.height / sh);
            float w = sw * k, h = sh * k;
            local = {local.x + (local.width - w) / 2, local.y + (local.height - h) / 2, w, h};
        }
    }
    DrawCommand& c = pen.Add();
    c.color = col;
    pen.Place(c, *rt, local);
    DrawList::Pen::Picture(c, tex, img.sprite.get(), img.shape, img.cornerRadius, img.thickness,
                           DrawList::Pen::Scale(c, local));
    pen.Finish(c, img.gameObject());
}

void DrawText(const Component& comp, DrawList::Pen& pen) {
    const auto& t = static_cast<const Text&>(comp);
    auto* rt = t.rectTransform();
    Color col = t.DrawColor();
    if (!rt || col.a <= 0 || t.text.empty()) return;
    Rect local = rt->LocalRect();
    DrawCommand& c = pen.Add();
    c.kind = DrawKind::Text;
    c.color = col;
    pen.Place(c, *rt, local);
    // One factor for all three font sizes keeps the best-fit limits in proportion to fontSize.
    float s = DrawList::Pen::Scale(c, local);
    c.text = t.text;
    c.fontSize = t.fontSize * s;
    c.bold = t.bold;
    c.alignment = t.alignment;
    c.richText = t.supportRichText;
    c.bestFit = t.resizeTextForBestFit;
    c.minFontSize = t.resizeTextMinSize * s;
    c.maxFontSize = t.resizeTextMaxSize * s;
    c.font = t.font;
    pen.Finish(c, t.gameObject());
}

}  // namespace

void RegisterGraphicDrawers() {
    // The kind must match the drawer's static_cast, which checks nothing at run time.
    DrawList::SetDrawer(ComponentKind::Image, &DrawImage);
    DrawList::SetDrawer(ComponentKind::Text, &DrawText);
}

}  // namespace engine
