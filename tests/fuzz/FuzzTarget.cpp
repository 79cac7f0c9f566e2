// One libFuzzer target: KESTREL_FUZZ_CHECK (a check from KESTREL_FUZZ_CHECKS) on any bytes;
// a broken property aborts with what went wrong.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include KESTREL_FUZZ_CHECKS

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem = KESTREL_FUZZ_CHECK({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
