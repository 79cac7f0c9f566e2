#pragma once
// A sound file already in memory, read through libsndfile's virtual file calls. The bytes must
// outlive the SNDFILE opened on them, and so must this reader.
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Engine {

struct MemorySoundFile {
    std::string_view bytes;
    sf_count_t at = 0;

    // Null (sf_strerror(nullptr) says why) when the bytes are not a sound file.
    SNDFILE* Open(SF_INFO& info) {
        static SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
        return sf_open_virtual(&io, SFM_READ, &info, this);
    }

    static sf_count_t Length(void* self) {
        return sf_count_t(static_cast<MemorySoundFile*>(self)->bytes.size());
    }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        auto& f = *static_cast<MemorySoundFile*>(self);
        const sf_count_t size = sf_count_t(f.bytes.size());
        const sf_count_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? size : 0;
        f.at = std::clamp<sf_count_t>(base + offset, 0, size);
        return f.at;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* self) {
        auto& f = *static_cast<MemorySoundFile*>(self);
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, sf_count_t(f.bytes.size()) - f.at);
        std::memcpy(out, f.bytes.data() + f.at, size_t(n));
        f.at += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return static_cast<MemorySoundFile*>(self)->at; }
};

}  // namespace Engine
