#include "platform/engine/json.h"

namespace engine {

namespace {

// The deepest nesting of arrays and objects in `text`, read before the parser builds anything:
// a megabyte of '[' would otherwise become a million nested values before it could be refused.
// Brackets inside strings do not count; for text that is not JSON the count does not matter,
// the parser refuses it.
int nesting(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > stopAbove) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

nlohmann::json parseJson(std::string_view text, std::string& error, int maxDepth) {
    if (nesting(text, maxDepth) > maxDepth) {
        error = "is nested deeper than " + std::to_string(maxDepth) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) error = "is not well-formed JSON";
    return doc;
}

}  // namespace engine
