// Where the drawing and sound code report what went wrong: the engine's log once the engine
// exists (backends are made before it), standard error until then.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace painter {

class Diagnostics {
public:
    /// Later lines go to `log` (nullptr: standard error); the log must outlive this object's use.
    void setLog(engine::Log* log) { log_ = log; }
    void error(std::string_view text);
    void warning(std::string_view text);

private:
    engine::Log* log_ = nullptr;
};

}  // namespace painter
