#pragma once
// The three scenes by build index, as the game addresses them.
namespace Kestrel::Scenes {
inline constexpr int LOADING_SCENE = 0;
inline constexpr int MASTER_SCENE = 1;
inline constexpr int GAMEPLAY_SCENE = 2;
}  // namespace Kestrel::Scenes
