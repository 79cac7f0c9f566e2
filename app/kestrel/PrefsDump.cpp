#include "app/kestrel/PrefsDump.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/json/BoundedJson.h"

namespace Kestrel::App {

std::string DumpPrefs(const Engine::KeyValueStore& store) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& entry : store.Entries()) {
        nlohmann::ordered_json item;
        item["kind"] = entry.kind;
        if (entry.kind == "int") {
            item["value"] = store.GetInt(entry.key);
        } else if (entry.kind == "float") {
            // The store's shortest text is exact; keep it as a JSON number.
            std::string error;
            auto number = Engine::BoundedJson::ParseOrdered(entry.value, error);
            if (number && number->is_number())
                item["value"] = std::move(*number);
            else
                item["value"] = entry.value;
        } else {
            item["value"] = entry.value;
        }
        out[entry.key] = std::move(item);
    }
    // Saved values are the player's and any text: outside ASCII escaped, so no control character
    // reaches the terminal, and a value that is not UTF-8 is shown with its bad bytes replaced.
    return out.dump(2, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Kestrel::App
