/*
 * Finds the manager on demand and fills the grid's flat cell table from the scene hierarchy, row
 * by row: row 2, column 1 lands at index 9.
 */
#include "game/play/EditorManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/Grid.h"

EditorManager* EditorManager::Instance() {
    if (!_instance) _instance = engine::GameObject::FindObjectOfType<EditorManager>();
    return _instance.Get();
}

void EditorManager::OnCreate() {
    auto grid = std::make_shared<::Grid>();
    for (int r = 0; r < 4; ++r) {
        engine::Transform* row = GridObject->GetChild(r);
        if (!row) throw engine::MissingReference("authoring board row " + std::to_string(r) + " is missing");
        for (int c = 0; c < 4; ++c) grid->Cells[static_cast<size_t>(r * 4 + c)] = row->GetChild(c);
    }
    // Stored only once filled, so a missing row leaves Grid() null.
    _grid = std::move(grid);
}
