#pragma once

// A JACK server with the dummy driver for the real-time tests and benchmarks: no sound card
// and no real-time privileges needed. It runs under a name of its own, so that
// parallel runs do not meet.
#include "testing/SilencedProcess.h"

#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace realtimetest
{
constexpr int rate = 48000;
constexpr int period = 256;

inline std::string findProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = std::string(path ? path : "") + ":/usr/bin:/usr/sbin:/usr/local/bin";
    size_t start = 0;
    while (start <= dirs.size())
    {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// A JACK server with the dummy driver, running while the object lives.
class DummyJackServer
{
public:
    bool start(const std::string& jackd)
    {
        name = "vantor-realtime-" + std::to_string(getpid());
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
        const std::string r = std::to_string(rate), p = std::to_string(period),
                          wait = std::to_string(period * 1000000 / rate);
        pid = SilencedProcess::spawn(
            {jackd, "-n", name, "-r", "-d", "dummy", "-r", r, "-p", p, "-w", wait, "-C", "2", "-P", "2"});
        return pid > 0 && waitUntilReady();
    }

    ~DummyJackServer() { stop(); }

    void stop()
    {
        if (pid <= 0) return;
        const pid_t child = pid;
        pid = -1;
        kill(child, SIGTERM);
        for (int i = 0; i < 50; ++i)
        {
            if (waitpid(child, nullptr, WNOHANG) == child) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

private:
    // Up to 30 s: a loaded machine may take long to start the server.
    bool waitUntilReady() const
    {
        for (int i = 0; i < 300; ++i)
        {
            jack_status_t status{};
            if (jack_client_t* probe = jack_client_open("vantor-probe", JackNoStartServer, &status))
            {
                jack_client_close(probe);
                return true;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    std::string name;
    pid_t pid = -1;
};

} // namespace realtimetest
