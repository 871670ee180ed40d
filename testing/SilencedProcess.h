#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <unistd.h> // environ
#include <vector>

// Helpers of the tests and benchmarks that run other programs.
namespace SilencedProcess
{

// Starts the program args[0] with the rest as its arguments and `environment` as its variables (this
// process's when null), its standard output and error discarded; the child's id, or -1.
inline pid_t spawn(std::vector<std::string> args, char* const* environment = nullptr)
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environment ? environment : environ);
    posix_spawn_file_actions_destroy(&files);
    return spawned == 0 ? pid : -1;
}

} // namespace SilencedProcess
