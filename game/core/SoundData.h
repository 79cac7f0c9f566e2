#pragma once
// The clip table of the sound manager: one clip per interface sound, the lobby tracks and the
// miss clips. Filled from assets/sounds/sounds.json by the scene that makes the sound manager.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace Kestrel {

class SoundData final : public Engine::Behaviour {
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;

    Clip AudioClickButton;
    Clip AudioClickPlay;
    Clip AudioReward;
    Clip AudioSpinWheel;
    std::vector<Clip> AudiosLobby;
    Clip AudioThree;
    Clip AudioTwo;
    Clip AudioOne;
    Clip AudioGo;
    std::vector<Clip> AudioMiss;
    Clip AudioBreakMicro;
    Clip AudioLoseBG;
    Clip AudioRetry;
    Clip AudioWinClip;
    Clip AudioWinBG;
    Clip AudioCollectCoin;

    // Reads the clip table (paths relative to `assetsDir`, never leaving it) and starts decoding
    // every clip; an entry that is not such a path is named in the log and left silent. A
    // missing or broken table is logged with its file and reason and leaves the clips empty
    // (those sounds are then silent); returns false in that case.
    bool Load(const std::filesystem::path& tableFile, const std::filesystem::path& assetsDir);
};

}  // namespace Kestrel
