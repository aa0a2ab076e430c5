// mirt_messlauf [-n N] PROGRAM ARGS...: runs the program (its output to
// /dev/null) and prints "wall-ms peak-rss-kb exit-status" for it. A small
// process of its own, so that the peak RSS the kernel reports for the program
// is the program's alone: a child started straight from a large process (one
// that shares or copies that process's memory until it executes the program)
// is charged with that process's peak. With -n N it starts N copies of the
// program at once and reports the wall time until the last has ended, the
// highest peak RSS and the highest exit status. Exit status 2 when it cannot
// start the program.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
    int erstes = 1;
    long anzahl = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        char* ende = nullptr;
        anzahl = std::strtol(argv[2], &ende, 10);
        if (*ende != '\0' || anzahl < 1 || anzahl > 256) {
            std::fprintf(stderr, "mirt_messlauf: -n takes a number from 1 to 256\n");
            return 2;
        }
        erstes = 3;
    }
    if (argc <= erstes) {
        std::fprintf(stderr, "usage: mirt_messlauf [-n N] PROGRAM ARGS...\n");
        return 2;
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    std::vector<pid_t> kinder;
    const auto anfang = std::chrono::steady_clock::now();
    for (long i = 0; i < anzahl; ++i) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[erstes], &aktionen, nullptr, argv + erstes, environ) != 0) {
            std::fprintf(stderr, "mirt_messlauf: cannot start %s\n", argv[erstes]);
            for (pid_t k : kinder) waitpid(k, nullptr, 0);
            return 2;
        }
        kinder.push_back(pid);
    }
    long kb = 0;
    int exit = 0;
    for (pid_t pid : kinder) {
        int status = 0;
        struct rusage nutzung {};
        while (wait4(pid, &status, 0, &nutzung) < 0 && errno == EINTR) {
        }
        kb = std::max(kb, nutzung.ru_maxrss);
        exit = std::max(exit, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
    posix_spawn_file_actions_destroy(&aktionen);
    std::printf("%.3f %ld %d\n", ms, kb, exit);
    return 0;
}
