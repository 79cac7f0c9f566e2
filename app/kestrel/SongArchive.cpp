/*
 * Unpacks a zip archive into a folder through libzip. Extract opens the archive, checks its number
 * of entries and then takes them in turn: SafeName turns the stored name into a path below the
 * folder, links and encrypted entries are left out, and the rest is copied in blocks. Trouble with
 * one entry is noted and skipped, while an unreadable archive or one over a limit ends the whole
 * run. Files already written then stay on disk, and LibraryImport removes the folder when it gets
 * false.
 */
#include "app/kestrel/SongArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include <fmt/format.h>

namespace Kestrel::App {

namespace fs = std::filesystem;

namespace {

// zip_discard closes the archive without writing anything back, which suits one that is just read.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The entry's name as a path inside the folder, or nothing when it would lead out of it.
std::optional<fs::path> SafeName(std::string name) {
    // Done first, so the checks below have one kind of separator to deal with.
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.front() == '/' || (name.size() >= 2 && name[1] == ':')) return std::nullopt;
    fs::path path;
    size_t start = 0;
    // The name is split at slashes, and empty and "." parts are dropped: "a//./b.ogg" becomes
    // a/b.ogg. With <= a name ending in a slash gets one last empty part, which is skipped.
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        // Refused wherever it stands, even in "a/../b", which would stay inside.
        if (part == "..") return std::nullopt;
        // Taken as unsigned char, since bytes of UTF-8 letters could be negative as plain char and
        // pass for control characters.
        if (std::any_of(part.begin(), part.end(), [](unsigned char c) { return c < 0x20; }))
            return std::nullopt;
        path /= part;
    }
    if (path.empty()) return std::nullopt;
    return path;
}

bool IsLink(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
    // Unix archives keep the file mode in the upper 16 bits: mode 0120777 masked with S_IFMT gives
    // 0120000, which is S_IFLNK.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

}  // namespace

bool SongArchive::Extract(const fs::path& archive, const fs::path& into,
                          Database::ContentProblems& problems) {
    const std::string name = archive.string();
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(name.c_str(), ZIP_RDONLY, &error));
    if (!zip) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        problems.push_back(
            {name, fmt::format("is not an archive that can be read: {}", zip_error_strerror(&why))});
        // The text from zip_error_strerror belongs to this error object, so it is released after
        // the message has been built.
        zip_error_fini(&why);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count > MAX_ENTRIES) {
        problems.push_back(
            {name, fmt::format("holds {} files, more than the {} a song pack may", count, MAX_ENTRIES)});
        return false;
    }
    std::error_code ec;
    fs::create_directories(into, ec);
    if (ec) {
        problems.push_back({into.string(), "cannot be made: " + ec.message()});
        return false;
    }
    uint64_t total = 0;
    int files = 0;
    std::vector<char> buffer(1 << 16);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
        const std::string entry = st.name;
        auto leaveOut = [&](const std::string& why) {
            problems.push_back({name, fmt::format("'{}' {}; left out", entry, why)});
        };
        const auto path = SafeName(entry);
        if (!path) {
            leaveOut("would be written outside the song folder");
            continue;
        }
        if (IsLink(zip.get(), zip_uint64_t(i))) {
            leaveOut("is a link");
            continue;
        }
        const fs::path target = into / *path;
        // Tested on the stored name because SafeName has dropped the trailing slash. The name
        // cannot be empty here, as SafeName refuses that.
        if (entry.back() == '/' || entry.back() == '\\') {
            fs::create_directories(target, ec);
            continue;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            leaveOut("is encrypted");
            continue;
        }
        // An archive need not list its folders, or may list them after their files.
        fs::create_directories(target.parent_path(), ec);
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!in || !out) {
            leaveOut(in ? "cannot be written" : fmt::format("cannot be read: {}", zip_strerror(zip.get())));
            continue;
        }
        zip_int64_t got = 0;
        while ((got = zip_fread(in.get(), buffer.data(), buffer.size())) > 0) {
            // Counts the bytes really unpacked, over all entries together, so the limit does not
            // depend on the sizes the archive states.
            total += uint64_t(got);
            if (total > MAX_BYTES) {
                problems.push_back(
                    {name,
                     fmt::format("unpacks to more than {} GiB; nothing of it is imported", MAX_BYTES >> 30)});
                return false;
            }
            out.write(buffer.data(), got);
        }
        if (got < 0 || !out) {
            leaveOut(got < 0 ? fmt::format("cannot be read: {}", zip_file_strerror(in.get()))
                             : "cannot be written");
            // Closed before removal, since some systems refuse to delete an open file. A
            // half-written chart or sound must not stay behind for the importer to find.
            out.close();
            fs::remove(target, ec);
            continue;
        }
        ++files;
    }
    // Folders do not count as files, so an archive of empty folders fails too.
    if (files == 0) problems.push_back({name, "holds no file that can be unpacked"});
    return files > 0;
}

}  // namespace Kestrel::App
