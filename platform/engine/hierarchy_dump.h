// The live hierarchy as JSON, one record per game object in hierarchy order, for scripts and
// tests that check a session from outside:
//   {"time": 9.4, "scene": "CardMatch", "objects": [{"path", "name", "tag", "active",
//    "position", "rotation", "scale", "components", "sprite", "color", "sortingOrder", "text",
//    "collider": {"enabled", "bounds"}, "rect"}]}
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

nlohmann::json dumpHierarchy(Engine& engine);

}  // namespace engine
