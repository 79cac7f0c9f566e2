#include "game/core/SoundData.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Kestrel {

bool SoundData::Load(const std::filesystem::path& tableFile, const std::filesystem::path& assetsDir) {
    std::ifstream in(tableFile);
    if (!in) {
        Engine::Log::Errorf("Sound", "{}: cannot open the clip table", tableFile.string());
        return false;
    }
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.is_object()) {
        Engine::Log::Errorf("Sound", "{}: not a JSON object of clip paths", tableFile.string());
        return false;
    }
    auto clip = [&](const char* key) -> Clip {
        auto it = table.find(key);
        if (it == table.end() || !it->is_string()) {
            Engine::Log::Errorf("Sound", "{}: \"{}\" is missing or not a path", tableFile.string(), key);
            return nullptr;
        }
        return Engine::AudioClip::LoadAsync((assetsDir / it->get<std::string>()).string());
    };
    auto clips = [&](const char* key) {
        std::vector<Clip> out;
        auto it = table.find(key);
        if (it == table.end() || !it->is_array()) {
            Engine::Log::Errorf("Sound", "{}: \"{}\" is missing or not a list of paths", tableFile.string(), key);
            return out;
        }
        for (const auto& entry : *it)
            if (entry.is_string())
                out.push_back(Engine::AudioClip::LoadAsync((assetsDir / entry.get<std::string>()).string()));
        return out;
    };
    AudioClickButton = clip("AudioClickButton");
    AudioClickPlay = clip("AudioClickPlay");
    AudioReward = clip("AudioReward");
    AudioSpinWheel = clip("AudioSpinWheel");
    AudiosLobby = clips("AudiosLobby");
    AudioThree = clip("AudioThree");
    AudioTwo = clip("AudioTwo");
    AudioOne = clip("AudioOne");
    AudioGo = clip("AudioGo");
    AudioMiss = clips("AudioMiss");
    AudioBreakMicro = clip("AudioBreakMicro");
    AudioLoseBG = clip("AudioLoseBG");
    AudioRetry = clip("AudioRetry");
    AudioWinClip = clip("AudioWinClip");
    AudioWinBG = clip("AudioWinBG");
    AudioCollectCoin = clip("AudioCollectCoin");
    return true;
}

}  // namespace Kestrel
