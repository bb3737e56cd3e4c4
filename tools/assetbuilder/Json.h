#pragma once

#include <nlohmann/json.hpp>

// Source files keep their key order: "each" over several variables nests in the order they are written.
using Json = nlohmann::ordered_json;
