// mirt_messlauf PROGRAM ARGS...: runs the program (its output to /dev/null)
// and prints "wall-ms peak-rss-kb exit-status" for it. A small process of
// its own, so that the peak RSS the kernel reports for the program is the
// program's alone: a child started straight from a large process (one that
// shares or copies that process's memory until it executes the program) is
// charged with that process's peak. Exit status 2 when it cannot start it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mirt_messlauf PROGRAM ARGS...\n");
        return 2;
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    const auto anfang = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], &aktionen, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "mirt_messlauf: cannot start %s\n", argv[1]);
        return 2;
    }
    int status = 0;
    struct rusage nutzung {};
    while (wait4(pid, &status, 0, &nutzung) < 0 && errno == EINTR) {
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
    posix_spawn_file_actions_destroy(&aktionen);
    const int exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%.3f %ld %d\n", ms, nutzung.ru_maxrss, exit);
    return 0;
}
