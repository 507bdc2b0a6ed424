// What the game reads before it starts: the deployment settings and the data folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/inputs.h"
#include "testkit/files.h"

namespace {

using Maker = std::function<void(const std::string&)>;

const Maker kFolder = [](const std::string& p) { ::mkdir(p.c_str(), 0700); };
const Maker kFifo = [](const std::string& p) { ::mkfifo(p.c_str(), 0600); };
const Maker kZero = [](const std::string& p) { (void)::symlink("/dev/zero", p.c_str()); };
Maker text(std::string t) {
    return [t](const std::string& p) { std::ofstream(p) << t; };
}

}  // namespace

// A shipped file that cannot be used is passed over with a line; a `--config` that cannot be
// used refuses the start with its reason. Neither may crash, hang or overflow the stack.
TEST(Inputs, ConfigFilesAreReadOrRefusedWithTheirReason) {
    struct Case {
        Maker make;
        std::string reason;  // after the path; empty: read
    } cases[] = {
        {text(R"({"packageName": "com.example.x", "ads": {"enabled": false}})"), ""},
        {nullptr, "is missing"},
        {kFolder, "is a directory"},
        {kFifo, "is not a regular file"},
        {kZero, "is not a regular file"},
        {text("{\"ads\": "), "is not well-formed JSON"},
        {text("[1, 2]"), "is not a JSON object"},
        {text("{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}"),
         "is nested deeper than 64 levels"},
        {text("{\"a\": \"" + std::string(app::kMaxConfigBytes, 'x') + "\"}"),
         "is over 1048576 bytes"},
    };
    for (const Case& c : cases) {
        testkit::TempDir dir;
        const std::string shipped = dir.file("shipped.json"), over = dir.file("over.json");
        std::ofstream(shipped) << R"({"packageName": "com.example.shipped", "store": "s"})";
        if (c.make) c.make(over);
        SCOPED_TRACE(c.reason);

        app::Config merged = app::readConfig(shipped, over);
        if (c.reason.empty()) {
            EXPECT_EQ(merged.error, "");
            EXPECT_EQ(merged.settings["packageName"], "com.example.x");
            EXPECT_EQ(merged.settings["store"], "s");
        } else {
            EXPECT_EQ(merged.error, "--config: " + over + " " + c.reason);
        }

        app::Config alone = app::readConfig(over, "");
        EXPECT_EQ(alone.error, "");
        if (c.reason.empty()) {
            EXPECT_EQ(alone.warnings, std::vector<std::string>{});
        } else {
            EXPECT_EQ(alone.warnings,
                      std::vector<std::string>{"deployment settings " + over + " " + c.reason +
                                               "; running without them"});
            EXPECT_EQ(alone.settings, nlohmann::json::object());
        }
    }
}

// Files planted in a fallback folder would be read as the user's own: only a folder this user
// made for himself alone is taken.
TEST(Inputs, TheFallbackFolderIsPrivate) {
    testkit::TempDir dir;
    struct Case {
        std::string name;
        std::function<void(const std::string&)> make;
        std::string why;  // after the path; empty: taken
    } cases[] = {
        {"missing", nullptr, ""},
        {"mine", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }, ""},
        {"open",
         [](const std::string& p) {
             ::mkdir(p.c_str(), 0700);
             ::chmod(p.c_str(), 0777);
         },
         " is writable by other users"},
        {"readable",
         [](const std::string& p) {
             ::mkdir(p.c_str(), 0700);
             ::chmod(p.c_str(), 0755);
         },
         ""},
        {"theirs",
         [](const std::string& p) {
             ::mkdir(p.c_str(), 0700);
             (void)::chown(p.c_str(), ::geteuid() + 1, ::getegid());
         },
         " belongs to another user"},
        {"link",
         [&](const std::string& p) { (void)::symlink(dir.file("mine").c_str(), p.c_str()); },
         " is not a folder"},
        {"file", text("x"), " is not a folder"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        if (c.make) c.make(path);
        if (c.name == "theirs" && ::geteuid() != 0) continue;  // only root can give a folder away
        std::string why;
        EXPECT_EQ(app::privateFolder(path, why), c.why.empty()) << c.name;
        EXPECT_EQ(why, c.why.empty() ? "" : path + c.why) << c.name;
        if (c.why.empty()) {
            struct stat st {};
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u) << c.name;
        }
    }
    // Not private, the fallback is not used: nothing is written to it.
    app::DataFolders folders = app::chooseDataFolders(dir.file("file") + "/data", dir.file("open"));
    EXPECT_EQ(folders.write, "");
    EXPECT_NE(folders.warning.find("is writable by other users"), std::string::npos)
        << folders.warning;
}
