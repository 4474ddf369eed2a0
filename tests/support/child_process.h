// Pieces of a test run in a forked child: under a file-size limit, or as an ordinary user.
// The test process itself keeps no limit and its own user.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

// The user and group that own nothing: the superuser drops to them, as it reads and writes
// whatever the permissions say.
constexpr uid_t NOBODY = 65534;

// The child's exit code (what `work` returned), or minus the signal that ended it.
inline int waitForChild(pid_t child) {
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// With SIGXFSZ at its default: a write past the limit then ends the child, unless the code
// under test has made it fail as a full disk would.
template <class Work> int runWithFileSizeLimit(rlim_t bytes, Work work) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(work());
    }
    return waitForChild(child);
}

// As an ordinary user, so that permissions hold; 99 when the superuser could not drop.
template <class Work> int runUnprivileged(Work work) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
            ::_exit(99);
        ::_exit(work());
    }
    return waitForChild(child);
}
