#pragma once
// One cell of the editor's board layout: a click on it goes to the editor
// with the point it landed on, which tells the middle from the sides.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerHandler.h"

class LevelEditor;

class EditorCell : public engine::Component, public engine::IPointerHandler {
public:
    engine::Ref<LevelEditor> Editor;

    bool HandlesClick() const override { return true; }
    void OnPointerClick(const engine::PointerEventData& data) override;
};
