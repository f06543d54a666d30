// Start-up of the whole program: from starting the Orvella process to the first painted frame of
// the library's first screen (the host quits right after it), and the process's peak memory.

#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef ORVELLA_HOST_PATH
#error "ORVELLA_HOST_PATH must name the Orvella executable"
#endif

namespace {

struct Run
{
    double firstFrameMs = -1;
    long peakKb = 0;
};

Run runOnce()
{
    Run run;
    const auto started = std::chrono::steady_clock::now();
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        close(pipeFd[0]);
        setenv("ORVELLA_STARTUP_PROBE", "1", 1);
        if (!getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(ORVELLA_HOST_PATH, ORVELLA_HOST_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFd[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    // The program prints its line right after the first frame: the time from fork to that line
    // is the start-up, process creation and library loading included.
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) {
        out.append(buf, static_cast<size_t>(n));
        if (run.firstFrameMs < 0 && out.find('\n') != std::string::npos)
            run.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }
    close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKb = usage.ru_maxrss;
    if (out.find("first-frame-ms ") == std::string::npos)
        run.firstFrameMs = -1;
    return run;
}

void BM_StartupToFirstFrame(benchmark::State& state)
{
    double totalMs = 0;
    long peakKb = 0;
    int runs = 0;
    for (auto _ : state) {
        const Run run = runOnce();
        if (run.firstFrameMs < 0) {
            state.SkipWithError("the program did not report its first frame");
            return;
        }
        state.SetIterationTime(run.firstFrameMs / 1000.0);
        totalMs += run.firstFrameMs;
        peakKb = std::max(peakKb, run.peakKb);
        ++runs;
    }
    state.counters["first_frame_ms"] = runs ? totalMs / runs : 0;
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
