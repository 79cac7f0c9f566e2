/*
 * Turns the parsed sound table into clips, one named member at a time. The table is read and
 * parsed first, and its problems are logged whether or not it is usable; then small lambdas look
 * up each key, check its shape and start the loads. A bad entry costs only its own sound, while an
 * unusable table ends the load before any clip is touched.
 */
#include "game/core/SoundData.h"

#include "engine/core/Log.h"
#include "game/content/chart/JsonText.h"
#include "game/core/SoundTable.h"

namespace Kestrel {

bool SoundData::Load(const std::filesystem::path& tableFile, const std::filesystem::path& assetsDir) {
    const std::string file = tableFile.string();
    std::string error;
    auto text = Database::JsonText::ReadFile(tableFile, error);
    SoundTable table;
    if (text)
        table = SoundTable::Parse(*text, file);
    else
        table.problems.push_back(file + ": cannot read the clip table: " + error);
    for (const std::string& problem : table.problems) Engine::Log::Reportf("Sound", "{}", problem);
    if (!table.read) return false;
    // Checks presence and shape together. If "AudioMiss" is written as a single string, it is
    // logged as needing a list of paths and its clips stay empty. The returned pointer refers to
    // the local table, so it must not outlive this call.
    auto entry = [&](const char* key, bool list) -> const SoundTable::Entry* {
        auto it = table.entries.find(key);
        if (it == table.entries.end()) {
            Engine::Log::Reportf("Sound", "{}: \"{}\" is missing", file, key);
            return nullptr;
        }
        if (it->second.list != list) {
            Engine::Log::Reportf("Sound", "{}: \"{}\" must be {}", file, key,
                                 list ? "a list of paths" : "one path");
            return nullptr;
        }
        return &it->second;
    };
    auto open = [&](const std::string& path) {
        return Engine::AudioClip::LoadAsync((assetsDir / path).string());
    };
    auto clip = [&](const char* key) -> Clip {
        const SoundTable::Entry* e = entry(key, false);
        // An entry whose path was refused by the parser is present but has no paths; it gives a
        // null clip without a second log line.
        return e && !e->paths.empty() ? open(e->paths.front()) : nullptr;
    };
    auto clips = [&](const char* key) {
        std::vector<Clip> out;
        // Refused paths are already gone, so positions can shift: if the second of three was
        // refused, the third becomes clip 1.
        if (const SoundTable::Entry* e = entry(key, true))
            for (const std::string& path : e->paths) out.push_back(open(path));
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
    // True means that the table was usable, not that every clip was found.
    return true;
}

}  // namespace Kestrel
