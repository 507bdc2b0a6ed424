// The two catalogue formats read exactly to their schema: field names in their letter case,
// types, missing parts, the account nesting, colours and the account table.
#include <gtest/gtest.h>

#include "promo/catalogue.h"

using promo::AllAppList;
using promo::ListedBundle;

namespace {

// Feeds small JSON texts, colour strings, account keys and relative paths to the promo parsers and
// compares the results with literal values. The helper below records a failed read together with
// the parser's own message but still returns the list, so callers check its size before indexing.
// The table-driven tests name the failing row in the trace or let the mismatched value name it.
// The tests share no state and need no order among themselves.
AllAppList read(const std::string& text) {
    AllAppList list;
    std::string error;
    EXPECT_TRUE(promo::readAllAppList(text, list, error)) << error;
    return list;
}

}  // namespace

// Link and UTM_Link differ only in their query, so a reader that swapped the two would be caught.
// The key "Extra" belongs to no field and must not make the read fail.
TEST(Catalogue, FirstUse) {
    AllAppList list = read(R"({"AllAppsKrandle": [
        {"App_ID": 7, "AppName": "Bubble Bath", "AppBundleID": "com.tidepool.bath",
         "Icon": "icons/bath.png", "Link": "https://example.org/bath", "Account": "Tidepool",
         "ColorCode": "#1E90B8", "Age": 3, "UTM_Link": "https://example.org/bath?from=tp",
         "IsCoppa": "YES", "Extra": "ignored"}]})");
    ASSERT_EQ(list.AllAppsKrandle.size(), 1u);
    const promo::AllAppsKrandle& a = list.AllAppsKrandle[0];
    EXPECT_EQ(a.App_ID, 7);
    EXPECT_EQ(a.AppName, "Bubble Bath");
    EXPECT_EQ(a.AppBundleID, "com.tidepool.bath");
    EXPECT_EQ(a.Icon, "icons/bath.png");
    EXPECT_EQ(a.Link, "https://example.org/bath");
    EXPECT_EQ(a.Account, "Tidepool");
    EXPECT_EQ(a.ColorCode, "#1E90B8");
    EXPECT_EQ(a.Age, 3);
    EXPECT_EQ(a.UTM_Link, "https://example.org/bath?from=tp");
    EXPECT_EQ(a.IsCoppa, "YES");
}

// A field that cannot be taken stays at 0 or empty, while its record and its other fields are
// kept: in the first row the lower-case app_id gives 0, yet Age still reads 3.
TEST(Catalogue, FieldsOfAnotherCaseOrTypeCountAsMissing) {
    struct Case {
        const char* record;
        int id, age;
        const char* name;
    };
    // Nothing is converted to fit. The string "7" does not become 7, 3.5 is not cut to 3, and true
    // does not count as 1. 4294967296 is 2 to the power 32, too big for a 32-bit int, and reads as
    // 0, while the -2 beside it is kept.
    const Case cases[] = {
        {R"({"app_id": 7, "appname": "x", "Age": 3})", 0, 3, ""},
        {R"({"App_ID": "7", "AppName": 5, "Age": 3.5})", 0, 0, ""},
        {R"({"App_ID": 4294967296, "AppName": "big", "Age": -2})", 0, -2, "big"},
        {R"({"AppName": "no number"})", 0, 0, "no number"},
        {R"({"App_ID": null, "AppName": null, "Age": true})", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        AllAppList list = read(std::string(R"({"AllAppsKrandle": [)") + c.record + "]}");
        ASSERT_EQ(list.AllAppsKrandle.size(), 1u);
        EXPECT_EQ(list.AllAppsKrandle[0].App_ID, c.id);
        EXPECT_EQ(list.AllAppsKrandle[0].Age, c.age);
        EXPECT_EQ(list.AllAppsKrandle[0].AppName, c.name);
    }
}

TEST(Catalogue, AllAppsFileAsAWhole) {
    // A root without the list reads as no apps; a list of another kind too; elements that are
    // not records are passed over.
    EXPECT_TRUE(read(R"({"allappskrandle": [{"App_ID": 1}]})").AllAppsKrandle.empty());
    EXPECT_TRUE(read(R"({"AllAppsKrandle": {"App_ID": 1}})").AllAppsKrandle.empty());
    EXPECT_EQ(read(R"({"AllAppsKrandle": [1, "x", {"App_ID": 2}, []]})").AllAppsKrandle.size(), 1u);
    // The first three texts are empty or cut-off JSON; the last three are valid JSON whose root is
    // not an object. Both kinds fail, unlike an object that merely lacks a usable list.
    for (const char* bad : {"", "{", R"({"AllAppsKrandle": [)", "[]", "42", "\"text\""}) {
        SCOPED_TRACE(bad);
        AllAppList list;
        // Three records stand for an earlier read, so a parser that cleared the list before
        // finding the fault would show up as a changed size.
        list.AllAppsKrandle.resize(3);
        std::string error;
        EXPECT_FALSE(promo::readAllAppList(bad, list, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(list.AllAppsKrandle.size(), 3u) << "a failed read keeps the old list";
    }
}

// An account that lists nothing for the package is a success with no bundles, but a missing
// account key or a wrong shape is a failure.
TEST(Catalogue, AccountListInFileOrderUntilItsFirstFault) {
    const std::string pkg = "com.tidepool.kids";
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::vector<std::string> bundles;
    };
    // In the first row a and b come from the first element and c from the second; x sits under
    // another package and other.a under another account, so both stay out. In the part-way row a
    // is kept, the record without bundle_name stops the read, and c is not reached.
    const Case cases[] = {
        {"two showing apps, two accounts",
         R"({"MoreAppsKrandle": [{"com.tidepool.kids": [{"bundle_name": "other.a"}]}],
             "MoreAppsOstravelquenby": [
               {"com.tidepool.kids": [{"bundle_name": "a", "note": 1}, {"bundle_name": "b"}],
                "com.else": [{"bundle_name": "x"}]},
               {"com.tidepool.kids": [{"bundle_name": "c"}]}]})",
         true,
         {"a", "b", "c"}},
        {"listed under another account only",
         R"({"MoreAppsKrandle": [{"com.tidepool.kids": [{"bundle_name": "a"}]}],
             "MoreAppsOstravelquenby": []})",
         true,
         {}},
        {"no entry for the running app",
         R"({"MoreAppsOstravelquenby": [{"com.else": []}]})",
         true,
         {}},
        {"a missing bundle_name part-way",
         R"({"MoreAppsOstravelquenby": [{"com.tidepool.kids":
               [{"bundle_name": "a"}, {"name": "b"}, {"bundle_name": "c"}]}]})",
         false,
         {"a"}},
        {"the account key missing", R"({"MoreAppsKrandle": []})", false, {}},
        {"a bundle_name of another type",
         R"({"MoreAppsOstravelquenby": [{"com.tidepool.kids": [{"bundle_name": "a"},
               {"bundle_name": 3}]}]})",
         false,
         {"a"}},
        {"the nesting differs",
         R"({"MoreAppsOstravelquenby": {"com.tidepool.kids": []}})",
         false,
         {}},
        {"not JSON", R"({"MoreAppsOstravelquenby": [)", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ListedBundle> out;
        std::string error;
        EXPECT_EQ(promo::readAccountList(c.text, "MoreAppsOstravelquenby", pkg, out, error), c.ok);
        EXPECT_EQ(error.empty(), c.ok) << error;
        std::vector<std::string> names;
        for (const ListedBundle& b : out) {
            names.push_back(b.bundleName);
            EXPECT_EQ(b.key, pkg);
        }
        // Compared for failing rows too, so the bundles gathered before a fault are part of what
        // callers may rely on.
        EXPECT_EQ(names, c.bundles);
    }
}

TEST(Catalogue, HtmlColours) {
    struct Case {
        const char* text;
        bool ok;
        engine::Color color;
    };
    // Three or four digits are doubled, so the 8 in #F80 becomes 0x88, which is 136. "#FF80" has
    // four digits and therefore reads as FF, FF, 88 and alpha 00. Without alpha digits the colour
    // is opaque. Five digits, a missing # and a sign among the digits are refused.
    const Case cases[] = {
        {"#FF8000", true, {1, 128 / 255.f, 0, 1}},
        {"#ff8000", true, {1, 128 / 255.f, 0, 1}},
        {"#F80", true, {1, 136 / 255.f, 0, 1}},
        {"#FF800080", true, {1, 128 / 255.f, 0, 128 / 255.f}},
        {"#F808", true, {1, 136 / 255.f, 0, 136 / 255.f}},
        {"FF8000", false, {}},
        {"#FF80", true, {1, 1, 136 / 255.f, 0}},
        {"#GG8000", false, {}},
        {"#FF800", false, {}},
        {"", false, {}},
        {"#", false, {}},
        {"red", false, {}},
        {"#+F8000", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Color out{0.5f, 0.5f, 0.5f, 0.5f};  // what a failed parse leaves
        EXPECT_EQ(promo::parseHtmlColor(c.text, out), c.ok);
        const engine::Color untouched{0.5f, 0.5f, 0.5f, 0.5f};
        // A refused text must leave the caller's colour alone. 0.5 matches no channel of the
        // accepted rows, since even 128/255 is about 0.502.
        EXPECT_EQ(out, c.ok ? c.color : untouched);
    }
}

TEST(Catalogue, AccountTable) {
    // Position matters: the first name belongs to MoreAppsKrandle, the second to
    // MoreAppsOstravelquenby and the third to MoreAppsPellidorQuenby. Reordering the list would
    // send an account to another developer's page.
    const std::vector<std::string> names = {"Tidepool Kids", "Tidepool Play Lab", "Sea Sprout"};
    const std::string store = "https://store.example";
    struct Case {
        const char* key;
        const char* file;
        const char* page;
    };
    const Case cases[] = {
        {"MoreAppsKrandle", "qel_krandle_android_more_apps.json",
         "https://store.example/store/apps/developer?id=Tidepool+Kids"},
        {"MoreAppsOstravelquenby", "qel_ostravel_android_more_apps.json",
         "https://store.example/store/apps/developer?id=Tidepool+Play+Lab"},
        {"MoreAppsPellidorQuenby", "qel_tobrimex_android_more_apps.json",
         "https://store.example/store/apps/developer?id=Sea+Sprout"},
        {"moreappskrandle", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        promo::Account a = promo::accountFor(c.key, names, store);
        EXPECT_EQ(a.file, c.file);
        EXPECT_EQ(a.developerPage, c.page);
    }
}

TEST(Catalogue, ServerAddressesKeepTheirPathsToThemselves) {
    const std::string base = "https://files.example/apps/";
    struct Case {
        const char* relative;
        const char* address;
    };
    // Slashes stay as separators, while empty and ".." segments are dropped, so "../../secret"
    // cannot climb out of the base folder. Characters that would start a query or fragment are
    // escaped: ? becomes %3F and # becomes %23. An empty path gives the base itself.
    const Case cases[] = {
        {"qel_android_all_apps.json", "https://files.example/apps/qel_android_all_apps.json"},
        {"icons/bubble bath.png", "https://files.example/apps/icons/bubble%20bath.png"},
        {"icons//x.png", "https://files.example/apps/icons/x.png"},
        {"../../secret", "https://files.example/apps/secret"},
        {"a.png?token=1#x", "https://files.example/apps/a.png%3Ftoken%3D1%23x"},
        {"", "https://files.example/apps/"},
    };
    for (const Case& c : cases) EXPECT_EQ(promo::serverAddress(base, c.relative), c.address);
}
