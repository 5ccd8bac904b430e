// Start-up as a person sees it: the time from starting a process until its first top-level window
// is mapped on the X server, and the process's peak RSS, for the program and for a bare Qt window
// (bare_window.cpp), run interleaved so that both see the same machine. The first run of each is
// discarded; the medians of the rest and their ratios are printed.
//
//   map_startup [--runs N] PROGRAM BARE
//
// PROGRAM is started from a fresh folder holding a copy of itself and three answer files, so that
// it lists files the way a user's folder does. DISPLAY must name a running X server.

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct TSample {
    double Ms = 0;
    long PeakRssKb = 0;
};

// Starts the command, waits for its first managed top-level window to be mapped, lets it settle
// into its event loop, then ends it and reads its peak RSS.
bool Measure(Display *display, const std::string &command, const std::string &folder, TSample &sample)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); // drop anything left from the previous run
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execl(command.c_str(), command.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    const int fd = ConnectionNumber(display);
    double mapped = -1;
    while (mapped < 0 && NowMs() - start < 20000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mapped = NowMs() - start;
                break;
            }
        }
        if (mapped >= 0)
            break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval wait{0, 20000};
        select(fd + 1, &fds, nullptr, nullptr, &wait);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s exited before mapping a window\n", command.c_str());
            return false;
        }
    }
    usleep(300000);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (mapped < 0) {
        std::fprintf(stderr, "%s mapped no window within 20 s\n", command.c_str());
        return false;
    }
    sample = {mapped, usage.ru_maxrss};
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A folder with a copy of the program and three answer files of the kind the program writes.
std::string MakeProgramFolder(const std::string &program)
{
    char pattern[] = "/tmp/kvizo-yardstick-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const fs::path copy = fs::path(folder) / fs::path(program).filename();
    fs::copy_file(program, copy);
    const char *names[] = {"第1回.KVZ", "第2回.KVZ", "第3回.KVZ"};
    int daysAgo = 21;
    for (const char *name : names) {
        const fs::path path = fs::path(folder) / name;
        {
            std::ofstream file(path, std::ios::binary);
            file << "[SETTING]\r\n";
            for (int page = 1; page <= 8; ++page) {
                file << "Answer" << page << "=1234123412\r\n";
                file << "Correct" << page << "=1234432112\r\n";
                file << "Check" << page << "=0010000000\r\n";
            }
        }
        // A week apart, as a learner's practice tests are.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * daysAgo));
        daysAgo -= 7;
    }
    return folder;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 15;
    int arg = 1;
    if (arg + 1 < argc && std::string(argv[arg]) == "--runs") {
        runs = std::max(2, std::atoi(argv[arg + 1]));
        arg += 2;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: map_startup [--runs N] PROGRAM BARE\n");
        return 2;
    }
    const std::string program = fs::absolute(argv[arg]).string();
    const std::string bare = fs::absolute(argv[arg + 1]).string();
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_startup: no X display (set DISPLAY)\n");
        return 2;
    }
    const std::string folder = MakeProgramFolder(program);
    const std::string copy = (fs::path(folder) / fs::path(program).filename()).string();

    std::vector<double> programMs, bareMs, programKb, bareKb;
    for (int run = 0; run <= runs; ++run) {
        TSample p, b;
        if (!Measure(display, copy, folder, p) || !Measure(display, bare, folder, b))
            return 1;
        if (run == 0)
            continue; // caches and the X server warm up on the first run
        programMs.push_back(p.Ms);
        programKb.push_back(double(p.PeakRssKb));
        bareMs.push_back(b.Ms);
        bareKb.push_back(double(b.PeakRssKb));
    }
    fs::remove_all(folder);
    XCloseDisplay(display);

    const double pm = Median(programMs), bm = Median(bareMs);
    const double pk = Median(programKb), bk = Median(bareKb);
    std::printf("time to map (median of %d)   program %.1f ms   bare %.1f ms   ratio %.2f x (goal <= 1.30)\n", runs,
                pm, bm, pm / bm);
    std::printf("  program runs: min %.1f  max %.1f   bare runs: min %.1f  max %.1f\n",
                *std::min_element(programMs.begin(), programMs.end()),
                *std::max_element(programMs.begin(), programMs.end()), *std::min_element(bareMs.begin(), bareMs.end()),
                *std::max_element(bareMs.begin(), bareMs.end()));
    std::printf("peak RSS (median)             program %.0f kB   bare %.0f kB   ratio %.2f x (goal <= 1.20)\n", pk, bk,
                pk / bk);
    return 0;
}
