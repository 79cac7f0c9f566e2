#include "game/core/SoundData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/content/chart/Catalogue.h"
#include "game/content/chart/JsonText.h"

namespace Kestrel {

bool SoundData::Load(const std::filesystem::path& tableFile, const std::filesystem::path& assetsDir) {
    const std::string file = tableFile.string();
    std::string error;
    auto text = Database::JsonText::ReadFile(tableFile, error);
    std::optional<nlohmann::json> table;
    if (text) table = Database::JsonText::Parse(*text, error);
    if (!table) {
        Engine::Log::Errorf("Sound", "{}: cannot read the clip table: {}", file, error);
        return false;
    }
    if (!table->is_object()) {
        Engine::Log::Errorf("Sound", "{}: not a JSON object of clip paths", file);
        return false;
    }
    // Paths stay inside the assets directory, as the catalogue's do: the table names sounds, not
    // files anywhere on the machine.
    auto open = [&](const nlohmann::json& entry, const std::string& where) -> Clip {
        if (!entry.is_string() || !Database::Catalogue::IsSafeRelativePath(entry.get<std::string>())) {
            Engine::Log::Errorf("Sound", "{}: {} must be a file path inside the assets directory", file, where);
            return nullptr;
        }
        return Engine::AudioClip::LoadAsync((assetsDir / entry.get<std::string>()).string());
    };
    auto clip = [&](const char* key) -> Clip {
        auto it = table->find(key);
        if (it == table->end()) {
            Engine::Log::Errorf("Sound", "{}: \"{}\" is missing", file, key);
            return nullptr;
        }
        return open(*it, fmt::format("\"{}\"", key));
    };
    auto clips = [&](const char* key) {
        std::vector<Clip> out;
        auto it = table->find(key);
        if (it == table->end() || !it->is_array()) {
            Engine::Log::Errorf("Sound", "{}: \"{}\" is missing or not a list of paths", file, key);
            return out;
        }
        for (size_t i = 0; i < it->size(); ++i)
            if (Clip c = open((*it)[i], fmt::format("\"{}\" entry {}", key, i))) out.push_back(std::move(c));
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
