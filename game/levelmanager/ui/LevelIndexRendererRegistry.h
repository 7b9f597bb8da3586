#pragma once
// Number renderers by class name, so a layout can name its renderer as a
// stored setting. A name is looked up as a full name first
// ("Tarn.LevelManager.UI.Renderer.SimpleNumberLevelRenderer"), then as the
// class name alone ("SimpleNumberLevelRenderer"). The framework's own
// renderer is always registered.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/levelmanager/ui/ILevelIndexRenderer.h"

namespace Tarn::LevelManager::UI::Renderer {

class LevelIndexRendererRegistry {
public:
    using Factory = std::function<std::unique_ptr<ILevelIndexRenderer>()>;

    // Registering a name again replaces its factory.
    static void Register(const std::string& fullName, Factory factory);
    template <class T>
    static void Register(const std::string& fullName) {
        static_assert(std::is_base_of_v<ILevelIndexRenderer, T>, "a renderer implements ILevelIndexRenderer");
        Register(fullName, [] { return std::make_unique<T>(); });
    }
    // A new renderer, or null when no class has that name.
    static std::unique_ptr<ILevelIndexRenderer> Create(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace Tarn::LevelManager::UI::Renderer
