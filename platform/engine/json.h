// JSON from outside (a config, the stored settings, a download), parsed with a limit on nesting.
// Parsing itself does not recurse, but what the game then does with a document (merging one
// into another, writing it out) does, once per level; a file nested a million deep would
// overflow the stack there, so such a document is refused when it is read.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// More than any file the game reads needs, and far less than the stack allows.
constexpr int kMaxJsonDepth = 64;

/// The document in `text`, or a discarded value with the reason in `error` ("is not well-formed
/// JSON", "is nested deeper than 64 levels").
nlohmann::json parseJson(std::string_view text, std::string& error, int maxDepth = kMaxJsonDepth);

}  // namespace engine
