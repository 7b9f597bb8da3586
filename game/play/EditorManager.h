#pragma once
// The authoring scene's board: a Grid (not placed in the scene) whose cell
// table is the scene's layout of four rows of four cells.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Grid;

class EditorManager : public engine::Component {
public:
    // Four row objects, each with four cell objects, in order.
    engine::Ref<engine::Transform> GridObject;

    // The recorded manager, else the first one among the loaded scene objects.
    static EditorManager* Instance();
    ::Grid* Grid() const { return _grid.get(); }

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<EditorManager> _instance;
    std::shared_ptr<::Grid> _grid;
};
