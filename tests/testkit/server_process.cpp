/*
 * Starts a child process with pipes on its standard input and output, reads one line from it to
 * learn its ports, and later ends and reaps it. The constructor does all the starting; a failure
 * it detects leaves `ports_` empty and a reason in `error_`. `pid_` and the two pipe ends are the
 * state it shares with `stop()`, which sets them back to -1 so that the destructor can call it a
 * second time.
 */
#include "testkit/server_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testkit {

namespace {

// The first line the server writes, or empty once `deadline` passed or the pipe closed.
std::string readLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    // One byte per read, so nothing after the newline is taken from the pipe. A poll that times
    // out or is interrupted goes back to the deadline test.
    while (line.empty() || line.back() != '\n') {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1) return {};
        line += c;
    }
    return line;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& root, std::vector<std::string> arguments) {
    int in[2], out[2];
    if (::pipe(in) != 0) {
        error_ = "no pipe";
        return;
    }
    if (::pipe(out) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        error_ = "no pipe";
        return;
    }
    std::vector<std::string> args = {TIDEPOOL_PYTHON, TIDEPOOL_CATALOGUE_SERVER, root,
                                     "--exit-on-eof"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child must not keep `in[1]`: with a write end of its own input open, it would never see
    // end of file when this process closes its end or dies.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (spawned != 0) {
        pid_ = -1;
        error_ = std::string("cannot start ") + TIDEPOOL_PYTHON;
        return;
    }
    std::string line =
        readLine(output_, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    std::istringstream words(line);
    std::string word;
    words >> word;
    // "ports 8001 8002" gives {8001, 8002}; a different first word, or the empty line of a
    // timeout, gives none.
    for (int port = 0; word == "ports" && words >> port;) ports_.push_back(port);
    if (ports_.empty()) {
        error_ = "the server did not say its ports (got \"" + line + "\")";
        stop();
    }
}

ServerProcess::~ServerProcess() {
    stop();
}

std::string ServerProcess::url(const std::string& path, std::size_t listener) const {
    return "http://127.0.0.1:" + std::to_string(port(listener)) + path;
}

void ServerProcess::stop() {
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
    input_ = output_ = -1;
    // Waiting after the signal reaps the child, so no zombie is left behind.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

}  // namespace testkit
