// JSON from outside: parsed, or refused with a reason when damaged or nested too deep.
#include <gtest/gtest.h>

#include "platform/engine/json.h"

TEST(Json, ParsesDocumentsAndRefusesDamageAndDeepNesting) {
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    const std::string deepest = std::string(64, '[') + std::string(64, ']');
    struct Case {
        std::string text;
        std::string error;  // empty: parsed
    } cases[] = {
        {R"({"a": [1, {"b": "]]]"}]})", ""},
        {deepest, ""},
        {deep, "is nested deeper than 64 levels"},
        {std::string(1 << 20, '{'), "is nested deeper than 64 levels"},
        // Brackets inside strings are text, escaped quotes do not end them.
        {"[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]", ""},
        {R"({"a": )", "is not well-formed JSON"},
        {"", "is not well-formed JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        nlohmann::json doc = engine::parseJson(c.text, error);
        EXPECT_EQ(doc.is_discarded(), !c.error.empty()) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
    }
    std::string error;
    EXPECT_EQ(engine::parseJson(R"({"a": [1, 2]})", error)["a"][1], 2);
}
