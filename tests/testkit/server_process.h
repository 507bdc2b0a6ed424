// The project's test web server (tools/catalogue_server.py) as a child process on the
// loopback: started with a folder, asked for its ports, and ended with the object that started it.
// Its command line and fault rules are described at the top of the script.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "testkit/files.h"

namespace testkit {

class ServerProcess {
public:
    /// Serves `root` (plain and in the storage REST form); `arguments` go on its command line
    /// (`--rules FILE`, `--ports 2`, `--log FILE`). Waits until it listens, at most ten seconds;
    /// `ok()` is false, with the reason in `error()`, when it did not start.
    explicit ServerProcess(const std::string& root, std::vector<std::string> arguments = {});
    /// Ends it (the server also ends by itself when this process dies).
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool ok() const { return !ports_.empty(); }
    const std::string& error() const { return error_; }
    /// The port of listener `i` (0 when there is none).
    int port(std::size_t i = 0) const { return i < ports_.size() ? ports_[i] : 0; }
    /// "http://127.0.0.1:<port>" followed by `path` (which should start with '/').
    std::string url(const std::string& path = "", std::size_t listener = 0) const;
    /// The storage endpoint of listener `i`: url("/v0").
    std::string storageEndpoint(std::size_t listener = 0) const { return url("/v0", listener); }
    /// Ends the server now and waits for it: its ports then refuse connections.
    void stop();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;   // the server's standard input: closing it ends the server
    int output_ = -1;  // its standard output, where it says its ports
    std::vector<int> ports_;
    std::string error_;
};

}  // namespace testkit
