#pragma once
// How the UI's graphics (Image, Text) draw: render's draw list knows no UI,
// so these are registered with it (engine::DrawList::SetDrawer) when a world
// is made.
namespace engine {

void RegisterGraphicDrawers();

}  // namespace engine
