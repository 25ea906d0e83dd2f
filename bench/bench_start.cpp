// Prints the figures of start-up as the operator sees it: the time from exec to the program's
// window mapped on the X display, and the program's resident memory at that moment, for
// quorvex-setup beside a bare Qt window of the same size (the floor). Needs an X display
// (bench/start_figures.sh starts Xvfb).
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int Runs = 21;
constexpr int MapTimeoutMs = 20000;

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

struct Start {
    double ms = 0;
    long kb = 0;
};

// One start: exec the program, wait for a top-level window of it to map, then end it.
bool startOnce(xcb_connection_t *x, const std::vector<std::string> &command, Start &start) {
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    const auto begun = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    bool mapped = false;
    const int fd = xcb_get_file_descriptor(x);
    while (!mapped) {
        const auto waited = std::chrono::steady_clock::now() - begun;
        const long left =
            MapTimeoutMs - std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
        if (left <= 0)
            break;
        xcb_generic_event_t *event = xcb_poll_for_event(x);
        if (!event) {
            fd_set read;
            FD_ZERO(&read);
            FD_SET(fd, &read);
            timeval timeout{0, 10000};
            select(fd + 1, &read, nullptr, nullptr, &timeout);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            start.ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun)
                    .count();
            start.kb = residentKb(pid);
            mapped = true;
        }
        std::free(event);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return mapped;
}

Start median(std::vector<Start> starts) {
    if (starts.empty())
        return {};
    std::sort(starts.begin(), starts.end(),
              [](const Start &a, const Start &b) { return a.ms < b.ms; });
    Start middle{starts[starts.size() / 2].ms, 0};
    std::sort(starts.begin(), starts.end(),
              [](const Start &a, const Start &b) { return a.kb < b.kb; });
    middle.kb = starts[starts.size() / 2].kb;
    return middle;
}
} // namespace

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: %s BARE_WINDOW_PROGRAM QUORVEX_SETUP\n", argv[0]);
        return 2;
    }
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display (DISPLAY=%s)\n",
                     getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // The two programs take turns, so that a busier moment of the machine weighs on both alike.
    std::vector<Start> bares;
    std::vector<Start> windows;
    for (int run = 0; run < Runs; ++run) {
        Start start;
        if (startOnce(x, {argv[1]}, start))
            bares.push_back(start);
        usleep(100000); // the display settles
        if (startOnce(x, {argv[2]}, start))
            windows.push_back(start);
        usleep(100000);
    }
    const Start bare = median(bares);
    const Start window = median(windows);
    std::printf("exec to mapped (median of %d): quorvex-setup %.1f ms, bare Qt window %.1f ms, "
                "ratio %.2f\n",
                Runs, window.ms, bare.ms, bare.ms > 0 ? window.ms / bare.ms : 0.0);
    std::printf("resident memory when mapped: quorvex-setup %ld kB, bare Qt window %ld kB, "
                "ratio %.2f\n",
                window.kb, bare.kb, bare.kb > 0 ? double(window.kb) / double(bare.kb) : 0.0);
    xcb_disconnect(x);
    return 0;
}
