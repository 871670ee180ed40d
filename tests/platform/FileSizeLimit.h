#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `step` in a child process that may not write files beyond `bytes`, so that a write fails the way
// a full disk makes it fail, for every user. True when the child ran and `step` returned true.
inline bool withFileSizeLimit(rlim_t bytes, const std::function<bool()>& step)
{
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
