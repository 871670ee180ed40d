#pragma once

// A real-time test with a dummy JACK server of its own.
#include "testing/DummyJackServer.h"

#include <gtest/gtest.h>

namespace realtimetest
{
// A test with a dummy server of its own running; skipped where jackd is not installed.
class DummyJackTest : public ::testing::Test
{
protected:
    std::string jackd = findProgram("jackd");
    DummyJackServer server;

    void SetUp() override
    {
        if (jackd.empty())
            GTEST_SKIP()
                << "jackd is not installed (scripts/setup.sh installs jackd2); real-time test skipped";
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
        ASSERT_TRUE(server.start(jackd)) << "the dummy JACK server did not start";
    }
};

} // namespace realtimetest
