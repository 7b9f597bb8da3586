/*
 * Converts a click from screen to world coordinates through the main camera and hands it, with
 * this cell's transform, to the editor.
 */
#include "game/play/EditorCell.h"

#include "engine/core/Camera.h"
#include "game/play/LevelEditor.h"

void EditorCell::OnPointerClick(const engine::PointerEventData& data) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) throw engine::MissingReference("the editor needs a main camera");
    const engine::Vector3 at = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0});
    Editor->TapLayoutCell(transform(), at);
}
