// The outside services as the game sees them. The app (or the test fixture) installs one set of
// implementations at start; game code reaches them through `services::current()`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/services/storage.h"
#include "platform/services/web.h"

namespace services {

struct LocalTime {
    int hour = 0, minute = 0, second = 0;
};

/// The device's local time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
};

/// Opens an address with the system (store pages, tile links). Only http and https are opened.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    /// False (and nothing started) for anything but an http or https address.
    virtual bool open(const std::string& address) = 0;
};

/// The package names of the apps installed on the device.
class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    virtual std::vector<std::string> packages() const = 0;
};

struct Services {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<AddressOpener> opener;
    std::unique_ptr<InstalledApps> apps;
    /// Without a network backend every request fails as a connection error.
    std::unique_ptr<WebClient> web;
    /// Cloud storage over `web`; by default the REST client at the public endpoint.
    std::unique_ptr<Storage> storage;
    /// Without a backend the dependency check fails and nothing is recorded.
    std::unique_ptr<Analytics> analytics;
};

/// The installed services; always complete (missing ones are filled with the system's).
Services& current();
/// Replaces the installed services; null members take the system's implementation.
void install(Services s);

/// Moves the web client, the storage client and the analytics uploads on; the app calls it
/// once a frame through the engine's pollers.
void pollAll();

/// True for an address with an http or https scheme and a host, and no control characters.
bool isWebAddress(const std::string& address);

}  // namespace services
