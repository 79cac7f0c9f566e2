#pragma once
// What tells one audio file from another without keeping it: its size and a 64-bit FNV-1a hash
// of its bytes, written "SIZE-HASH" in hexadecimal. Two imports of the same download give the
// same fingerprint; a different recording, or the same one encoded again, does not.
#include <filesystem>
#include <optional>
#include <string>

namespace Kestrel::Import {

class FileFingerprint {
public:
    // Nothing when the file cannot be read.
    static std::optional<std::string> Of(const std::filesystem::path& file);
};

}  // namespace Kestrel::Import
