/*
 * Forwards messages and caught exceptions to the crash log, looked up on each call, and drops them
 * while there is none.
 */
#include "game/util/Logger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "sdk/SdkServices.h"

namespace Kestrel::Utilities {

namespace {
CorvidTeam::Sdk::ICrashLog* CrashLog() {
    return CorvidTeam::Sdk::SdkServices::Instance().crashLog.get();
}

std::string TypeName(const std::exception& e) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free; if demangling fails, the raw
    // type name is reported instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(e).name());
}
}  // namespace

void Logger::Log(const std::string& message) {
    if (auto* crash = CrashLog()) crash->Log(message);
}

void Logger::LogError(const std::exception& exception) {
    if (auto* crash = CrashLog()) crash->RecordException(TypeName(exception), exception.what());
}

}  // namespace Kestrel::Utilities
