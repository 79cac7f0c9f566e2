#pragma once
// Where a clip's sample data stands; a routine polls it each frame until Loaded or Failed.
namespace Engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

const char* ToString(AudioDataLoadState state);

}  // namespace Engine
