/*
 * Turns downloaded catalogue text into plain structs, and turns names, paths and colour text into
 * values the loader can use. Both readers parse without exceptions and report failure through a
 * bool and a reason, but they differ in strictness: the app reader tolerates bad fields and
 * replaces its output in one move, while the account reader stops at the first bad part and
 * appends as it goes. The remaining functions depend only on their arguments and a constant table,
 * so nothing carries over between calls.
 */
#include "promo/catalogue.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/services/web.h"

namespace promo {

using nlohmann::json;

namespace {

std::string text(const json& record, const char* field) {
    auto it = record.find(field);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int integer(const json& record, const char* field) {
    auto it = record.find(field);
    if (it == record.end() || !it->is_number_integer()) return 0;
    // The JSON library stores non-negative integers as unsigned, so they are compared in 64
    // unsigned bits before narrowing: 3000000000 exceeds the int maximum and reads as 0 instead of
    // wrapping to a negative number. Negative values take the signed branch below. A number
    // written as 5.0 is a float and has already returned 0.
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? static_cast<int>(v)
                   : 0;
    }
    auto v = it->get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
               ? static_cast<int>(v)
               : 0;
}

}  // namespace

bool readAllAppList(const std::string& input, AllAppList& out, std::string& error) {
    json root = json::parse(input, nullptr, false);
    if (root.is_discarded()) {
        error = "JSON parse error: the text is not well-formed JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "JSON parse error: the root is not an object";
        return false;
    }
    // Filled aside and moved out at the end, so a second read replaces the earlier records instead
    // of adding to them.
    AllAppList list;
    auto apps = root.find("AllAppsKrandle");
    if (apps != root.end() && apps->is_array()) {
        for (const json& r : *apps) {
            if (!r.is_object()) continue;
            AllAppsKrandle a;
            a.App_ID = integer(r, "App_ID");
            a.AppName = text(r, "AppName");
            a.AppBundleID = text(r, "AppBundleID");
            a.Icon = text(r, "Icon");
            a.Link = text(r, "Link");
            a.Account = text(r, "Account");
            a.ColorCode = text(r, "ColorCode");
            a.Age = integer(r, "Age");
            a.UTM_Link = text(r, "UTM_Link");
            a.IsCoppa = text(r, "IsCoppa");
            list.AllAppsKrandle.push_back(std::move(a));
        }
    }
    out = std::move(list);
    return true;
}

// With the package "com.a", an account value of [{"com.a": [{"bundle_name": "com.b"}]}] appends
// the pair "com.a", "com.b". An account that never mentions the package still returns true and
// appends nothing, so callers must look at the names as well as the result. Existing entries in
// `out` are not cleared.
bool readAccountList(const std::string& input, const std::string& accountKey,
                     const std::string& packageName, std::vector<ListedBundle>& out,
                     std::string& error) {
    json root = json::parse(input, nullptr, false);
    if (root.is_discarded()) {
        error = "JSON parse error: the text is not well-formed JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "the root is not an object";
        return false;
    }
    auto account = root.find(accountKey);
    if (account == root.end()) {
        error = "The given key '" + accountKey + "' was not present in the dictionary.";
        return false;
    }
    if (!account->is_array()) {
        error = "'" + accountKey + "' is not a list";
        return false;
    }
    for (const json& apps : *account) {
        if (!apps.is_object()) {
            error = "an entry of '" + accountKey + "' is not a map";
            return false;
        }
        for (const auto& [key, bundles] : apps.items()) {
            // Other apps' lists are skipped before their type is checked, so a malformed one does
            // not stop this app's read.
            if (key != packageName) continue;
            if (!bundles.is_array()) {
                error = "'" + key + "' is not a list";
                return false;
            }
            for (const json& item : bundles) {
                auto name = item.is_object() ? item.find("bundle_name") : item.end();
                if (!item.is_object() || name == item.end()) {
                    error = "The given key 'bundle_name' was not present in the dictionary.";
                    return false;
                }
                if (!name->is_string()) {
                    error = "'bundle_name' is not a text";
                    return false;
                }
                out.push_back({key, name->get<std::string>()});
            }
        }
    }
    return true;
}

// The path "/icons//../a b.png" adds "icons/a%20b.png" to the base. No slash is put before the
// first segment, so `base` has to end with its own.
std::string serverAddress(const std::string& base, const std::string& relative) {
    std::string out = base;
    size_t start = 0;
    bool first = true;
    // The last segment leaves `start` at size + 1, which ends the loop; `<=` lets an empty path
    // make one harmless pass and return the base alone.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        std::string segment = relative.substr(start, end - start);
        // Dot segments are compared before encoding. Text such as "%2e%2e" gets its percent signs
        // encoded too, so it stays an ordinary name.
        if (!segment.empty() && segment != "." && segment != "..") {
            if (!first) out += '/';
            out += services::percentEncode(segment);
            first = false;
        }
        start = end + 1;
    }
    return out;
}

bool parseHtmlColor(const std::string& s, engine::Color& out) {
    if (s.empty() || s[0] != '#') return false;
    std::string digits = s.substr(1);
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return false;
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // Short forms repeat each digit: #F80 is #FF8800.
    if (digits.size() <= 4) {
        std::string longForm;
        for (char c : digits) longForm += {c, c};
        digits = longForm;
    }
    // Each channel is two hex digits scaled to 0..1: #F80 has become FF8800, giving 1, 136/255
    // (about 0.53) and 0, with alpha 1. The digit check above keeps `stoi` from throwing here.
    auto channel = [&](size_t i) {
        return static_cast<float>(std::stoi(digits.substr(i * 2, 2), nullptr, 16)) / 255.f;
    };
    out = {channel(0), channel(1), channel(2), digits.size() == 8 ? channel(3) : 1.f};
    return true;
}

Account accountFor(const std::string& accountKey, const std::vector<std::string>& developerNames,
                   const std::string& store) {
    static const struct {
        const char* key;
        const char* file;
    } kAccounts[] = {
        {"MoreAppsKrandle", "qel_krandle_android_more_apps.json"},
        {"MoreAppsOstravelquenby", "qel_ostravel_android_more_apps.json"},
        {"MoreAppsPellidorQuenby", "qel_tobrimex_android_more_apps.json"},
    };
    for (size_t i = 0; i < std::size(kAccounts); ++i) {
        if (accountKey != kAccounts[i].key) continue;
        Account a;
        a.file = kAccounts[i].file;
        // The table row doubles as the index into `developerNames`, so both must keep the same
        // order. A short list or an empty name leaves the page empty while the file is still set.
        if (i < developerNames.size() && !developerNames[i].empty()) {
            std::string id;
            for (char c : developerNames[i]) id += c == ' ' ? '+' : c;
            a.developerPage = store + "/store/apps/developer?id=" + id;
        }
        return a;
    }
    return {};
}

}  // namespace promo
