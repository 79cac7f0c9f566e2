// libFuzzer target: the lenient date-text reader on any bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/StorageFuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem = KestrelFuzz::CheckDateText({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
