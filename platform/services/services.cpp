#include "platform/services/services.h"

#include <ctime>
#include <utility>

namespace services {

namespace {

class SystemClock : public Clock {
public:
    LocalTime now() const override {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return {tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
};

// Where the platform gave no way to open links (a build without a window), none open.
class NoOpener : public AddressOpener {
public:
    bool open(const std::string&) override { return false; }
};

class NoApps : public InstalledApps {
public:
    std::vector<std::string> packages() const override { return {}; }
};

class NoAnalytics : public Analytics {
public:
    std::string checkDependencies() override { return "UnavailableOther"; }
    void setCollectionEnabled(bool) override {}
    void logEvent(const std::string&, const std::string&, const EventParameters&) override {}
};

Services& storage() {
    static Services s;
    return s;
}

void fill(Services& s) {
    if (!s.clock) s.clock = std::make_unique<SystemClock>();
    if (!s.opener) s.opener = std::make_unique<NoOpener>();
    if (!s.apps) s.apps = std::make_unique<NoApps>();
    if (!s.web) s.web = offlineWebClient();
    if (!s.storage) s.storage = std::make_unique<RestStorage>(*s.web);
    if (!s.analytics) s.analytics = std::make_unique<NoAnalytics>();
}

}  // namespace

Services& current() {
    Services& s = storage();
    fill(s);
    return s;
}

void install(Services s) {
    fill(s);
    // The old set goes as one, in the reverse order of its members, so storage and analytics
    // never outlive the web client they were made over.
    std::swap(storage(), s);
}

void pollAll() {
    Services& s = current();
    s.web->poll();
    if (s.storage) s.storage->poll();
    if (s.ads) s.ads->poll();
    s.analytics->poll();
}

}  // namespace services
