// The two catalogue files the maker publishes: the all-apps catalogue (one record per app of the
// maker, read against a fixed schema) and an account list (per developer account and per app that
// shows the panel, the ordered package names to promote, read as nested maps and lists).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace promo {

struct AllAppsKrandle {
    /// 0 means no record was found.
    int App_ID = 0;
    std::string AppName;
    std::string AppBundleID;
    std::string Icon;
    std::string Link;
    std::string Account;
    std::string ColorCode;
    int Age = 0;
    std::string UTM_Link;
    std::string IsCoppa;
};

struct AllAppList {
    std::vector<promo::AllAppsKrandle> AllAppsKrandle;
};

/// Reads the all-apps catalogue. Text that is not well-formed JSON, or whose root is not an
/// object, fails with the reason in `error` and leaves `out` alone. Field names match exactly;
/// a field that is missing or of another JSON type (a number given as a string, an integer
/// beyond 32 bits) reads as zero or empty text; a root without the list reads as an empty list;
/// list elements that are not objects are passed over.
bool readAllAppList(const std::string& text, AllAppList& out, std::string& error);

/// One promoted package of the account list, with the showing app's key it was listed under.
struct ListedBundle {
    std::string key;
    std::string bundleName;
};

/// Reads the bundle names that `accountKey` lists for the app `packageName`, in file order.
/// Reading stops at the first part that differs from the expected nesting (a missing account
/// key, a missing "bundle_name", a value of another type) with the reason in `error`; the names
/// read before it are kept. Returns false when it stopped.
bool readAccountList(const std::string& text, const std::string& accountKey,
                     const std::string& packageName, std::vector<ListedBundle>& out,
                     std::string& error);

/// The address of `relative` (a catalogue's file name or icon path) on the web server at `base`:
/// each segment percent-encoded, "." and ".." segments dropped, so a path from a catalogue can
/// neither change the address's query nor climb out of the server's folder.
std::string serverAddress(const std::string& base, const std::string& relative);

/// An HTML colour "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) for
/// anything else.
bool parseHtmlColor(const std::string& text, engine::Color& out);

/// What an account key selects: the account file and the store developer page.
struct Account {
    std::string file;
    std::string developerPage;
};

/// The account table. `developerNames` are the public names of the three accounts, in order;
/// `store` is the store's address ("https://..." without a trailing '/'). Any other key selects
/// nothing (empty names).
Account accountFor(const std::string& accountKey, const std::vector<std::string>& developerNames,
                   const std::string& store);

}  // namespace promo
