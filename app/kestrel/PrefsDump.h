#pragma once
// `--dump-prefs`: every stored key with its kind and value, as one JSON object.
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace Kestrel::App {

std::string DumpPrefs(const Engine::KeyValueStore& store);

}  // namespace Kestrel::App
