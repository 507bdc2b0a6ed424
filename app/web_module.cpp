/*
 * Loads the web client from a shared library and hands it to the deferred client that the game
 * already holds. The load runs at once or on a thread of its own; in the second case a poller
 * picks up the result, so the warning and the attaching stay off the loading thread.
 */
#include "app/web_module.h"

#include <dlfcn.h>

#include <future>

#include "platform/net/web_module.h"

namespace app {

namespace {

struct Loaded {
    std::unique_ptr<services::WebClient> client;
    std::string error;
};

Loaded load(const std::string& path) {
    Loaded out;
    out.client = loadWebModule(path, out.error);
    return out;
}

void attach(Loaded loaded, services::DeferredWebClient& web, engine::Engine& engine) {
    if (!loaded.client) engine.log().warning("no network: " + loaded.error);
    // Reached after a failed load too, then with a null client.
    web.attach(std::move(loaded.client));
}

}  // namespace

std::unique_ptr<services::WebClient> loadWebModule(const std::string& path, std::string& error) {
    // Never closed: the client, and whatever a caller still holds of it, runs the module's code.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // Reading dlerror clears it, so the text is fetched once and kept.
        const char* why = dlerror();
        error = why ? why : "cannot load " + path;
        return nullptr;
    }
    auto make = reinterpret_cast<net::MakeWebClient>(dlsym(module, net::kWebModuleEntry));
    if (!make) {
        error = path + ": no entry point " + net::kWebModuleEntry;
        return nullptr;
    }
    std::unique_ptr<services::WebClient> client(make(net::kWebModuleVersion));
    if (!client) error = path + ": a module of another version of the game";
    return client;
}

void startWebModule(const std::string& path, services::DeferredWebClient& web,
                    engine::Engine& engine, bool inBackground) {
    if (!inBackground) {
        attach(load(path), web, engine);
        return;
    }
    // Shared, as the engine's pollers are copyable; the engine's end joins the thread.
    auto loading =
        std::make_shared<std::future<Loaded>>(std::async(std::launch::async, load, path));
    engine.addPoller([loading, &web, &engine] {
        // Taking the result below leaves the future invalid, so later polls stop here and the
        // client is attached once. The zero wait asks whether the load is done without holding up
        // the frame.
        if (!loading->valid()) return;
        if (loading->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        attach(loading->get(), web, engine);
    });
}

}  // namespace app
