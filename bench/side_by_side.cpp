// The game beside a bare SDL window (bench/bare_window.cpp), in one run on one virtual X display
// that this program starts (Xvfb): idle CPU on the menu and on a still screen, presents a
// second, resident memory on the menu and the colouring book, launch to window mapped and to
// first presented frame, each with its ratio to the bare window. It also says whether the
// game's process holds any GL library.
//   side_by_side [--seconds S] [--launches N] [--still SCENE]
// Everything is seen from outside: the X server tells when a window is mapped and when its
// pixels change (the DAMAGE extension), /proc tells CPU time, memory and the mapped libraries.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

pid_t spawn(const std::vector<std::string>& args, const std::string& display) {
    pid_t pid = fork();
    if (pid == 0) {
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        // Ends with this program, also when it is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// CPU seconds of a process, all its threads, from /proc/PID/stat.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) {
            stime = std::atof(field.c_str());
            break;
        }
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double residentMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// The GL stack's libraries that a process has mapped.
std::set<std::string> glLibraries(pid_t pid) {
    std::set<std::string> found;
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(in, line);) {
        size_t slash = line.rfind('/');
        if (slash == std::string::npos) continue;
        std::string name = line.substr(slash + 1);
        for (const char* gl : {"libGL", "libEGL", "libGLX", "libOpenGL", "libgallium", "_dri.so",
                               "libLLVM", "libglapi"}) {
            if (name.find(gl) != std::string::npos) found.insert(name);
        }
    }
    return found;
}

struct VirtualDisplay {
    pid_t server = 0;
    std::string name;
    ::Display* x = nullptr;
    int damageEvent = 0;

    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        server = fork();
        if (server == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n <= 0) return false;
        name = ":" + std::to_string(std::atoi(buf));
        // A window may be gone before it is watched (SDL's short-lived ones); Xlib's default
        // handler would end this program for that.
        XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        x = XOpenDisplay(name.c_str());
        int error = 0;
        if (!x || !XDamageQueryExtension(x, &damageEvent, &error)) return false;
        XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
        XSync(x, False);
        return true;
    }
    ~VirtualDisplay() {
        if (x) XCloseDisplay(x);
        stop(server);
    }
};

// One program on the display, watched from its launch.
class Watched {
public:
    Watched(VirtualDisplay& display, const std::vector<std::string>& args)
        : d_(display), launched_(now()), pid_(spawn(args, display.name)) {}
    ~Watched() { stop(pid_); }

    pid_t pid() const { return pid_; }
    std::optional<double> mapped, firstFrame;  // seconds after launch

    /// Handles the display's events until `until` (seconds on the steady clock).
    void pump(double until) {
        for (;;) {
            while (XPending(d_.x)) handle();
            double left = until - now();
            if (left <= 0) return;
            pollfd p{ConnectionNumber(d_.x), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left * 1000) + 1);
        }
    }
    /// Pumps until the first frame is on the display, or `timeout` seconds after launch.
    bool waitForFirstFrame(double timeout) {
        while (!firstFrame && now() < launched_ + timeout) pump(now() + 0.01);
        return firstFrame.has_value();
    }
    /// Presents counted since `countFrom`: damage that comes within 3 ms of the last counts
    /// once, as a present of several rectangles reaches the server as several images.
    int presents = 0;
    void countFrom(double t) {
        countFrom_ = t;
        presents = 0;
    }

private:
    void handle() {
        XEvent e;
        XNextEvent(d_.x, &e);
        double t = now();
        if (e.type == CreateNotify) {
            // Damage is watched from creation on, so no frame drawn right after mapping is missed.
            XDamageCreate(d_.x, e.xcreatewindow.window, XDamageReportNonEmpty);
            windows_.insert(e.xcreatewindow.window);
        } else if (e.type == MapNotify && windows_.count(e.xmap.window) && !mapped) {
            mapped = t - launched_;
        } else if (e.type == d_.damageEvent + XDamageNotify) {
            auto* de = reinterpret_cast<XDamageNotifyEvent*>(&e);
            XDamageSubtract(d_.x, de->damage, None, None);
            if (!mapped) return;
            if (!firstFrame) firstFrame = t - launched_;
            if (countFrom_ > 0 && t >= countFrom_ && t - lastDamage_ > 0.003) ++presents;
            lastDamage_ = t;
        }
    }

    VirtualDisplay& d_;
    double launched_;
    pid_t pid_;
    std::set<Window> windows_;
    double countFrom_ = 0, lastDamage_ = 0;
};

struct Idle {
    double cpuPercent = 0, presentsPerSecond = 0, residentMiB = 0;
    std::set<std::string> gl;
    bool ok = false;
};

// Launches, waits for the first frame, lets the screen settle, then measures for `seconds`.
Idle idle(VirtualDisplay& display, const std::vector<std::string>& args, double seconds) {
    Idle r;
    Watched w(display, args);
    if (!w.waitForFirstFrame(30)) return r;
    w.pump(now() + 2);
    double t0 = now(), cpu0 = cpuSeconds(w.pid());
    w.countFrom(t0);
    w.pump(t0 + seconds);
    double t1 = now(), cpu1 = cpuSeconds(w.pid());
    r.cpuPercent = 100 * (cpu1 - cpu0) / (t1 - t0);
    r.presentsPerSecond = w.presents / (t1 - t0);
    r.residentMiB = residentMiB(w.pid());
    r.gl = glLibraries(w.pid());
    r.ok = true;
    return r;
}

struct Launch {
    double mapped = 0, firstFrame = 0;
};

// Median times over `count` launches.
Launch launch(VirtualDisplay& display, const std::vector<std::string>& args, int count) {
    std::vector<double> mapped, first;
    for (int i = 0; i < count; ++i) {
        Watched w(display, args);
        if (!w.waitForFirstFrame(30) || !w.mapped) continue;
        mapped.push_back(*w.mapped * 1000);
        first.push_back(*w.firstFrame * 1000);
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(mapped), median(first)};
}

std::vector<std::string> game(const std::string& scene, const std::string& dataDir) {
    return {TIDEPOOL_BINARY, "--windowed", "--size", "540x960",    "--scene", scene,
            "--no-ads",      "--seed",     "1",      "--data-dir", dataDir};
}

void row(const char* what, double gameValue, double bareValue, const char* unit) {
    if (bareValue > 0) {
        std::printf("%-34s %9.1f %-4s %9.1f %-4s   ×%.2f\n", what, gameValue, unit, bareValue, unit,
                    gameValue / bareValue);
    } else {
        std::printf("%-34s %9.1f %-4s %9s %-4s\n", what, gameValue, unit, "—", "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    int launches = 5;
    std::string still = "Gallery";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--seconds") seconds = std::atof(argv[i + 1]);
        if (flag == "--launches") launches = std::atoi(argv[i + 1]);
        if (flag == "--still") still = argv[i + 1];
    }
    signal(SIGPIPE, SIG_IGN);
    VirtualDisplay display;
    if (!display.start()) {
        std::fprintf(stderr, "side_by_side: cannot start Xvfb (apt-get install xvfb)\n");
        return 1;
    }
    fs::path data =
        fs::temp_directory_path() / ("tidepool-side-by-side-" + std::to_string(getpid()));
    fs::create_directories(data);
    const std::vector<std::string> bare = {TIDEPOOL_BARE_WINDOW};

    Idle bareIdle = idle(display, bare, seconds);
    Idle menu = idle(display, game("LevelScreen", data), seconds);
    Idle quiet = idle(display, game(still, data), seconds);
    Idle book = idle(display, game("ColoringMermaid", data), seconds);
    Launch bareLaunch = launch(display, bare, launches);
    Launch gameLaunch = launch(display, game("LevelScreen", data), launches);
    fs::remove_all(data);
    if (!bareIdle.ok || !menu.ok || !quiet.ok || !book.ok) {
        std::fprintf(stderr, "side_by_side: a program showed no frame within 30 s\n");
        return 1;
    }

    std::printf("on Xvfb %s, %g s a measure, launches the median of %d\n\n", display.name.c_str(),
                seconds, launches);
    std::printf("%-34s %14s %14s %8s\n", "", "Tidepool", "bare window", "ratio");
    row("idle CPU on the menu", menu.cpuPercent, bareIdle.cpuPercent, "%");
    std::string stillRow = "idle CPU on a still screen (" + still + ")";
    row(stillRow.c_str(), quiet.cpuPercent, bareIdle.cpuPercent, "%");
    row("idle CPU on the colouring book", book.cpuPercent, bareIdle.cpuPercent, "%");
    row("presents a second on the menu", menu.presentsPerSecond, bareIdle.presentsPerSecond, "");
    row("presents a second, still screen", quiet.presentsPerSecond, bareIdle.presentsPerSecond, "");
    row("presents a second, colouring book", book.presentsPerSecond, bareIdle.presentsPerSecond,
        "");
    row("resident memory on the menu", menu.residentMiB, bareIdle.residentMiB, "MiB");
    row("resident memory, colouring book", book.residentMiB, bareIdle.residentMiB, "MiB");
    row("launch → window mapped", gameLaunch.mapped, bareLaunch.mapped, "ms");
    row("launch → first frame", gameLaunch.firstFrame, bareLaunch.firstFrame, "ms");
    std::string gl;
    for (const std::string& name : menu.gl) gl += " " + name;
    std::printf("\nGL libraries in the game's process:%s\n", gl.empty() ? " none" : gl.c_str());
    gl.clear();
    for (const std::string& name : bareIdle.gl) gl += " " + name;
    std::printf("GL libraries in the bare window's:%s\n", gl.empty() ? " none" : gl.c_str());
    return 0;
}
