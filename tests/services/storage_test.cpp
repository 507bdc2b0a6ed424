// Cloud storage in its REST form: references from "gs://" addresses, and download addresses asked
// of the project's test server, which answers the metadata form and checks the token it gave.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/curl_web_client.h"
#include "platform/services/services.h"
#include "platform/services/storage.h"
#include "testkit/server_process.h"
#include "testkit/testkit.h"

namespace {

using services::referenceFromUrl;
using services::StorageReference;

constexpr const char* kBucket = "tidepool-test.appspot.com";
// The hex escape ends at P, which is no hex digit, so the text starts with the single byte 0x89.
// Being outside ASCII, it shows whether a body comes back byte for byte.
const std::string kIcon = "\x89PNG pretend icon bytes";

// Empty segments are dropped, so "//icons///fish one.png/" becomes "icons/fish one.png", and a
// bucket alone is valid with an empty path. The scheme must be lower case, a space may stay but a
// newline may not, and a refused address leaves bucket and path empty.
TEST(StorageReference, ParsesBucketAndPathOfGsAddresses) {
    struct Row {
        std::string address;
        bool valid;
        std::string bucket, path;
    } rows[] = {
        {"gs://tidepool.appspot.com/icons/fish.png", true, "tidepool.appspot.com",
         "icons/fish.png"},
        {"gs://bucket", true, "bucket", ""},
        {"gs://bucket/", true, "bucket", ""},
        {"gs://bucket//icons///fish one.png/", true, "bucket", "icons/fish one.png"},
        {"gs://", false, "", ""},
        {"gs:///icons/fish.png", false, "", ""},
        {"https://bucket/icons/fish.png", false, "", ""},
        {"GS://bucket/x", false, "", ""},
        {"bucket/x", false, "", ""},
        {"", false, "", ""},
        {"gs://bucket/x\ny", false, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        StorageReference r = referenceFromUrl(row.address);
        EXPECT_EQ(r.valid(), row.valid);
        EXPECT_EQ(r.bucket, row.bucket);
        EXPECT_EQ(r.path, row.path);
    }
}

// Joining cleans the relative part as parsing does: "icons" with "/sea//fish.png/" gives
// "icons/sea/fish.png". An empty relative path gives the parent's own path, without a slash at the
// end.
TEST(StorageReference, ChildrenJoinPathsWithoutEmptySegments) {
    StorageReference root = referenceFromUrl("gs://bucket");
    StorageReference icons = root.child("icons");
    struct Row {
        StorageReference parent;
        std::string relative, path;
    } rows[] = {
        {root, "apps.json", "apps.json"},
        {icons, "fish.png", "icons/fish.png"},
        {icons, "/sea//fish.png/", "icons/sea/fish.png"},
        {icons, "", "icons"},
        {root, "a/b/c", "a/b/c"},
    };
    for (const Row& row : rows) {
        StorageReference c = row.parent.child(row.relative);
        EXPECT_EQ(c.bucket, "bucket") << row.relative;
        EXPECT_EQ(c.path, row.path) << row.relative;
    }
    // A child takes its bucket from the parent, so a reference without a bucket stays invalid
    // whatever is joined to it.
    EXPECT_FALSE(StorageReference{}.child("x").valid());
}

// The slash inside the object path must become %2F, or the server would see two segments after
// "/o/". The base ends in a slash here, and the result must not double it.
TEST(RestStorage, MetadataAddressesEncodeThePathAsOneSegment) {
    services::WebClient& offline = *services::current().web;
    services::RestStorage storage(offline, "http://127.0.0.1:9/v0/");
    EXPECT_EQ(storage.metadataUrl(referenceFromUrl("gs://b.appspot.com/icons/fish one.png")),
              "http://127.0.0.1:9/v0/b/b.appspot.com/o/icons%2Ffish%20one.png");
}

// Members are destroyed in reverse order: the storage goes before the web client it was built on,
// then the server, and last the folder the server was started on.
class Storage : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write(std::string(kBucket) + "/icons/fish one.png", kIcon);
        setRules("[]");
        server = std::make_unique<testkit::ServerProcess>(
            folder.path(), std::vector<std::string>{"--rules", folder.file("rules.json")});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with the
        // storage still null.
        ASSERT_TRUE(server->ok()) << server->error();
        storage = std::make_unique<services::RestStorage>(web, server->storageEndpoint());
    }

    // Tests call this again after SetUp and count on the running server to follow the new rules at
    // the next request.
    void setRules(const std::string& rules) {
        folder.write("rules.json", "{\"rules\": " + rules + "}");
    }

    StorageReference icon() const {
        return referenceFromUrl(std::string("gs://") + kBucket).child("icons/fish one.png");
    }

    /// Polls the web client and storage as the frames would, until the task is answered.
    services::DownloadUrlResult answer(const services::DownloadUrlTask& task) {
        // The limit turns an answer that never comes into a failed check instead of a hang. The
        // steady clock is not moved by changes to the system time.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (task->pending && std::chrono::steady_clock::now() < giveUp) {
            web.poll();
            storage->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // This is a copy of the task's state. After a timeout it still has pending set, which
        // callers can check.
        return *task;
    }

    // Only the web client is polled, since a plain get does not pass through the storage.
    services::WebResult fetch(const std::string& address) {
        services::WebRequest r = web.get(address);
        while (!r->done()) {
            web.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return *r;
    }

    testkit::TempDir folder;
    std::unique_ptr<testkit::ServerProcess> server;
    net::CurlWebClient web;
    std::unique_ptr<services::RestStorage> storage;
};

TEST_F(Storage, TheDownloadAddressCarriesTheTokenAndFetchesTheObject) {
    services::DownloadUrlResult r = answer(storage->getDownloadUrl(icon()));
    ASSERT_FALSE(r.faulted) << r.exception;
    std::string prefix = storage->metadataUrl(icon()) + "?alt=media&token=";
    EXPECT_EQ(r.url.substr(0, prefix.size()), prefix);
    // The prefix check alone would accept an address that ends in "token=", so the address must
    // also be longer than the prefix.
    EXPECT_GT(r.url.size(), prefix.size());
    services::WebResult bytes = fetch(r.url);
    EXPECT_TRUE(bytes.ok()) << bytes.error;
    EXPECT_EQ(bytes.body, kIcon);

    // A made-up token is refused with 403, so the fetch above succeeded because its token was the
    // right one.
    services::WebResult wrong = fetch(prefix + "not-the-token");
    EXPECT_EQ(wrong.status, 403);
}

TEST_F(Storage, TheFirstOfSeveralTokensIsTakenAndEncoded) {
    // The token list is cut at the comma, leaving "t 1/2+3", which is encoded as "t%201%2F2%2B3".
    // A bare plus could be read as a space in a query.
    setRules(R"([{"match": "*/fish one.png", "fault": "tokens", "tokens": "t 1/2+3,second"}])");
    services::DownloadUrlResult r = answer(storage->getDownloadUrl(icon()));
    ASSERT_FALSE(r.faulted) << r.exception;
    EXPECT_EQ(r.url, storage->metadataUrl(icon()) + "?alt=media&token=t%201%2F2%2B3");
    EXPECT_EQ(fetch(r.url).body, kIcon);
}

// The missing object is "icons/fish one.png/nothing.png", as it is joined to the icon's own path.
// The bucket alone is a valid reference but names no object, so asking for its address faults too.
TEST_F(Storage, FailuresFaultTheTaskWithTheReason) {
    struct Row {
        const char* name;
        std::string rules;
        StorageReference reference;
        std::string says;
    } rows[] = {
        {"missing object", "[]", icon().child("nothing.png"), "404"},
        {"metadata error", R"([{"fault": "500", "on": "metadata"}])", icon(), "500"},
        {"no token", R"([{"fault": "notoken"}])", icon(), "no download token"},
        {"empty token", R"([{"fault": "tokens", "tokens": ""}])", icon(), "no download token"},
        {"malformed metadata", R"([{"fault": "malformed"}])", icon(), "not a JSON object"},
        {"cut short", R"([{"fault": "cut"}])", icon(), "remaining"},
        {"no object path", "[]", referenceFromUrl(std::string("gs://") + kBucket),
         "invalid storage reference"},
        {"invalid reference", "[]", referenceFromUrl("https://x/y"), "invalid storage reference"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setRules(row.rules);
        services::DownloadUrlResult r = answer(storage->getDownloadUrl(row.reference));
        // This tells a real fault from a wait that ran into the time limit.
        EXPECT_FALSE(r.pending);
        EXPECT_TRUE(r.faulted);
        EXPECT_TRUE(r.url.empty()) << r.url;
        EXPECT_NE(r.exception.find(row.says), std::string::npos) << r.exception;
    }
}

TEST_F(Storage, AServerThatIsDownFaultsWithAConnectionError) {
    server->stop();
    services::DownloadUrlResult r = answer(storage->getDownloadUrl(icon()));
    EXPECT_TRUE(r.faulted);
    // Leaving out the first letter lets both "Connect" and "connect" match.
    EXPECT_NE(r.exception.find("onnect"), std::string::npos) << r.exception;
}

TEST_F(Storage, TheGamesFramesMoveTheInstalledStorageOn) {
    testkit::Game game(testkit::GameOptions::bare());
    services::Services& s = services::current();
    s.storage = std::make_unique<services::RestStorage>(*s.web, server->storageEndpoint());
    services::DownloadUrlTask task = s.storage->getDownloadUrl(icon());
    // Nothing is polled by hand here, so only the game's frames can bring the answer. The loop
    // gives up after 600 frames, at least 1.2 seconds.
    for (int i = 0; i < 600 && task->pending; ++i) {
        game.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(task->faulted) << task->exception;
    EXPECT_NE(task->url.find("?alt=media&token="), std::string::npos);
}

// With nothing polled between the request and the checks, the fault must already be in the task
// when it is handed back.
TEST(RestStorage, WithoutANetworkTheAnswerIsAFaultAtOnce) {
    services::install({});
    services::Storage& storage = *services::current().storage;
    services::DownloadUrlTask task = storage.getDownloadUrl(referenceFromUrl("gs://b/apps.json"));
    EXPECT_FALSE(task->pending);
    EXPECT_TRUE(task->faulted);
    EXPECT_NE(task->exception.find("gs://b/apps.json"), std::string::npos) << task->exception;
}

}  // namespace
