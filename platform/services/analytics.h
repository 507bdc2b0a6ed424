// Analytics as the game sees it: a dependency check, the collection switch, and events with
// text parameters. The default backend is a journal in the user's data folder (one JSON object a
// line); nothing leaves the device unless an uploader is configured.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace services {

/// The standard screen-view event and its two parameters.
inline constexpr const char* kScreenViewEvent = "screen_view";
inline constexpr const char* kScreenNameParameter = "screen_name";
inline constexpr const char* kScreenClassParameter = "screen_class";

/// The status the dependency check answers when events can be recorded.
inline constexpr const char* kAvailable = "Available";

using EventParameters = std::vector<std::pair<std::string, std::string>>;

class Analytics {
public:
    virtual ~Analytics() = default;
    /// `kAvailable`, or what stands in the way (the journal cannot be opened, ...).
    virtual std::string checkDependencies() = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    /// Records one event seen on `screen`; dropped while collection is off.
    virtual void logEvent(const std::string& screen, const std::string& name,
                          const EventParameters& parameters) = 0;
    /// Moves uploads on without blocking; called once a frame.
    virtual void poll() {}
};

}  // namespace services
