#pragma once
// The scenes the splash pictures are photographed from.
#include <string>

namespace SplashArt {

inline constexpr int kPictures = 2;
// Where the pictures go, under the resources folder.
inline constexpr const char* kFolder = "Splash";

std::string SceneName(int picture);
void Register();

}  // namespace SplashArt
