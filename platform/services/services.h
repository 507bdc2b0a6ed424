// The outside services as the game sees them. The app (or the test fixture) installs one set of
// implementations at start; game code reaches them through `services::current()`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads.h"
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

/// Where the maker's catalogue and icons live, the connectivity probe, the store and the maker's
/// accounts. The app fills them from the deployment settings (config/tidepool.json, --config).
struct Deployment {
    /// The running app's package name and its account key in the catalogue.
    std::string packageName;
    std::string accountKey;
    /// "gs://" addresses of the catalogue's bucket and of the maker's icon bucket.
    std::string catalogueBucket;
    std::string promoIconBucket;
    /// The plain web server that holds the same files; ends in '/'.
    std::string fallbackServer;
    /// A public address that always answers, asked before any download.
    std::string probeAddress;
    /// The store's address, and the public names of the maker's three developer accounts.
    std::string store;
    std::vector<std::string> developerNames;
    /// Whether a catalogue that cannot be used opens the account's store page instead.
    bool redirectToStore = false;
    /// Whether a grown-up task stands before every address the game opens.
    bool parentalGate = true;
};

/// The installed apps as the deployment settings list them (the desktop has no package list).
class ListedApps : public InstalledApps {
public:
    explicit ListedApps(std::vector<std::string> packages) : packages_(std::move(packages)) {}
    std::vector<std::string> packages() const override { return packages_; }

private:
    std::vector<std::string> packages_;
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
    /// The ad network; none (the default, `--no-ads`) means the game has no ad manager at all.
    std::shared_ptr<AdNetwork> ads;
    /// The ad units of the banner, the medium rectangle and the interstitial.
    std::string bannerUnit, rectUnit, interstitialUnit;
    Deployment deployment;
};

/// The installed services; always complete (missing ones are filled with the system's).
Services& current();
/// Replaces the installed services; null members take the system's implementation.
void install(Services s);

/// Moves the web client, the storage client and the analytics uploads on; the app calls it
/// once a frame through the engine's pollers.
void pollAll();

}  // namespace services
