/*
 * Reads the stored id, or makes a random one and saves it when the file is missing or its text
 * does not pass the check.
 */
#include "sdk/core/InstallId.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "sdk/core/DataFile.h"

namespace CorvidTeam::Sdk {

std::string InstallId::Random() {
    std::random_device device;
    std::string out;
    // Padding to 8 digits keeps the total at 4 x 8 = 32; an unpadded 0x1f would give two digits
    // and fail IsValid.
    for (int i = 0; i < 4; ++i) out += fmt::format("{:08x}", uint32_t(device()));
    return out;
}

bool InstallId::IsValid(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string InstallId::LoadOrCreate(const std::filesystem::path& file) {
    if (auto text = DataFile::Read(file)) {
        std::string id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (IsValid(id)) return id;
    }
    std::string id = Random();
    DataFile::WriteAtomic(file, id + "\n");
    return id;
}

}  // namespace CorvidTeam::Sdk
