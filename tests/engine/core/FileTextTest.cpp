// Whole-file reads stop at their ceiling, whatever the file is.
#include "engine/platform/FileText.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/storage/TempDir.h"

using Engine::FileText;
namespace fs = std::filesystem;

namespace {

TEST(FileText, ReadsWholeFilesUpToTheLimitAndNamesEveryFailure) {
    TempDir dir;
    std::ofstream(dir / "exact", std::ios::binary) << std::string(1024, 'a');
    std::ofstream(dir / "over", std::ios::binary) << std::string(1025, 'a');
    std::ofstream(dir / "empty", std::ios::binary).flush();
    fs::create_directory(dir / "folder");
    struct Case {
        fs::path file;
        size_t limit;
        std::string start;  // what the text starts with; empty: the read fails with `error`
        std::string error;
    };
    const Case cases[] = {
        {dir / "exact", 1024, "aaaa", ""},
        {dir / "over", 1024, "", "is larger than 1 KB"},
        {dir / "missing", 1024, "", "is missing"},
        {dir / "folder", 1024, "", "is a directory, not a file"},
        // Files that never end or report no size are read in steps and stopped all the same.
        {"/dev/zero", size_t(1) << 20, "", "is larger than 1 MB"},
        {"/proc/self/status", size_t(1) << 20, "Name:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string error;
        const auto text = FileText::Read(c.file, error, c.limit);
        ASSERT_EQ(text.has_value(), !c.start.empty()) << error;
        if (text) {
            EXPECT_EQ(text->substr(0, c.start.size()), c.start);
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
    EXPECT_EQ(FileText::Read(dir / "exact", 1024)->size(), 1024u);
    EXPECT_EQ(FileText::Read(dir / "empty"), "");
}

}  // namespace
