#pragma once
// Outcome of the platform services' dependency check.
#include <cstdint>

enum class VerifyServices : int32_t { Verifying = 0, Done = 1, Error = 2 };
