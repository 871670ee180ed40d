// The real backend against a JACK server with the dummy driver: no sound card
// and no real-time privileges needed. The test starts and stops its own server
// under a name of its own, so parallel runs do not meet.
#include "dsp/engine/io/AudioIO.h"
#include "platform/juce/JuceAudioDevice.h"
#include "platform/services/ConsoleAppLifecycle.h"
#include "tests/realtime/DummyJackTest.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using realtimetest::period;
using realtimetest::rate;

// Stands in for the rig: writes a ramp to both outputs and records what comes in.
struct SignalGenerator : AudioIOBaseDelegate
{
    static constexpr int capacity = rate * 10;
    static float ramp(int64_t frame) { return float(frame % 2000 + 1) / 4096.0f; }

    std::vector<float> input = std::vector<float>(capacity, 0.0f);
    std::vector<int> frames = std::vector<int>(capacity / period, 0);
    std::vector<double> stamps = std::vector<double>(capacity / period, 0.0);
    std::atomic<int> calls{0};
    int64_t written = 0;

    void process(float* const* in, float* const* out, int, int, int n, const AudioTimeStamp* stamp) override
    {
        const int call = calls.load(std::memory_order_relaxed);
        if (call < int(frames.size()))
        {
            frames[size_t(call)] = n;
            stamps[size_t(call)] = stamp->sampleTime;
        }
        for (int i = 0; i < n; ++i)
        {
            if (written + i < capacity) input[size_t(written + i)] = in[0][i];
            out[0][i] = out[1][i] = ramp(written + i);
        }
        written += n;
        calls.store(call + 1, std::memory_order_release);
    }
};

// Runs the main loop until `done` holds or `time` has passed; returns whether `done` held.
template <class Done>
bool runUntil(Done done, std::chrono::duration<double> time, Platform::JuceAudioDevice& device,
              Platform::ConsoleAppLifecycle& app)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end)
    {
        device.poll();
        app.drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void runFor(std::chrono::duration<double> time, Platform::JuceAudioDevice& device,
            Platform::ConsoleAppLifecycle& app)
{
    runUntil([] { return false; }, time, device, app);
}

bool logHas(const AudioIO& audio, const char* line)
{
    return audio.logText().find(line) != std::string::npos;
}

// A dummy server for each test and the audio layer on it, with the generator as its delegate.
class JackDummyRealtime : public realtimetest::DummyJackTest
{
protected:
    std::unique_ptr<Platform::JuceAudioDevice> device;
    Platform::ConsoleAppLifecycle app{"Vantor"};
    SignalGenerator generator;
    std::unique_ptr<AudioIO> audio;

    void SetUp() override
    {
        DummyJackTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        device = std::make_unique<Platform::JuceAudioDevice>(Platform::JuceAudioDevice::Options{"JACK", ""});
        audio = std::make_unique<AudioIO>(2, 2, true, *device, *device, app);
        ASSERT_EQ(device->lastError(), "");
        audio->setDelegate(&generator);
        audio->setSampleRate(float(rate));
        audio->setBufferSize(period);
    }

    void TearDown() override
    {
        audio.reset();
        device.reset();
    }
};
} // namespace

TEST_F(JackDummyRealtime, CallbacksArriveSteadilyAndTheLoopedOutputComesBackUnchanged)
{
    AudioIO& audio = *this->audio;
    auto& device = *this->device;
    EXPECT_EQ(audio.bufferSize(), period);
    EXPECT_EQ(audio.inputRouteName(), "USBAudio");
    audio.unmuteInput();
    ASSERT_TRUE(audio.start());

    // Loop the first output back to the first input.
    jack_status_t status{};
    jack_client_t* patch = jack_client_open("vantor-patch", JackNoStartServer, &status);
    ASSERT_NE(patch, nullptr);
    ASSERT_EQ(jack_connect(patch, "JUCEJack:out_1", "JUCEJack:in_1"), 0);

    const auto begin = std::chrono::steady_clock::now();
    runFor(std::chrono::seconds(3), device, app);
    audio.stop();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    jack_client_close(patch);

    const int calls = generator.calls.load(std::memory_order_acquire);
    const double expectedCalls = elapsed * rate / period;
    EXPECT_GT(calls, expectedCalls * 0.5);
    EXPECT_LT(calls, expectedCalls * 1.5);
    ASSERT_GT(calls, 10);
    const int checked = std::min(calls, int(generator.frames.size()));
    for (int c = 0; c < checked; ++c)
    {
        ASSERT_EQ(generator.frames[size_t(c)], period) << "call " << c;
        if (c > 0)
        {
            ASSERT_EQ(generator.stamps[size_t(c)] - generator.stamps[size_t(c - 1)], double(period))
                << "gap before call " << c;
        }
    }
    EXPECT_EQ(device.statistics().callbacks, uint64_t(calls));

    // Once the loop is patched, input frame k is output frame k - delay: one JACK period plus the
    // adapter's three frames of latency.
    const auto& in = generator.input;
    const int64_t available = std::min<int64_t>(generator.written, SignalGenerator::capacity);
    int64_t first = 0;
    while (first < available && in[size_t(first)] == 0.0f)
        ++first;
    ASSERT_LT(first, available) << "nothing came back through the loop";
    const int64_t delay = period + 3;
    ASSERT_GE(first, delay);
    for (int64_t k = first + period; k < available - period; ++k)
        ASSERT_EQ(in[size_t(k)], SignalGenerator::ramp(k - delay)) << "frame " << k;
    EXPECT_NE(audio.logText().find("AudioIO Play\n"), std::string::npos);
}

TEST_F(JackDummyRealtime, ServerGoneIsAnInterruptionAndItsReturnEndsIt)
{
    AudioIO& audio = *this->audio;
    auto& device = *this->device;
    audio.unmuteInput();
    ASSERT_TRUE(audio.start());
    ASSERT_TRUE(runUntil([&] { return generator.calls.load() > 20; }, std::chrono::seconds(5), device, app));

    server.stop();
    ASSERT_TRUE(runUntil([&] { return logHas(audio, "AVAudioSession Interruption Began\n"); },
                         std::chrono::seconds(10), device, app));
    EXPECT_FALSE(audio.isRunning());

    ASSERT_TRUE(server.start(jackd)) << "the dummy JACK server did not start again";
    ASSERT_TRUE(runUntil([&] { return logHas(audio, "AVAudioSession Interruption Ended\n"); },
                         std::chrono::seconds(20), device, app))
        << "device error: " << device.lastError() << "\nlog:\n"
        << audio.logText();
    EXPECT_TRUE(audio.isRunning());
    const int resumedAt = generator.calls.load();
    EXPECT_TRUE(runUntil([&] { return generator.calls.load() > resumedAt + 20; }, std::chrono::seconds(5),
                         device, app));
    audio.stop();
}

// The rate and period are the server's: asking for others, as a start does one setting after another, must
// not open the device again, or the connections made to its ports are lost.
TEST_F(JackDummyRealtime, SettingsTheServerFixesLeaveTheDeviceAndItsConnections)
{
    ASSERT_TRUE(audio->start());
    jack_status_t status{};
    jack_client_t* patch = jack_client_open("vantor-patch", JackNoStartServer, &status);
    ASSERT_NE(patch, nullptr);
    ASSERT_EQ(jack_connect(patch, "JUCEJack:out_1", "JUCEJack:in_1"), 0);
    audio->setSampleRate(44100.0f);
    audio->setBufferSize(period / 2);
    audio->setSampleRate(float(rate));
    audio->setBufferSize(period);
    const jack_port_t* out = jack_port_by_name(patch, "JUCEJack:out_1");
    EXPECT_TRUE(out != nullptr && jack_port_connected_to(out, "JUCEJack:in_1"));
    EXPECT_EQ(device->lastError(), "");
    EXPECT_EQ(device->sampleRate(), double(rate));
    EXPECT_EQ(audio->bufferSize(), period);
    EXPECT_TRUE(audio->isRunning());
    jack_client_close(patch);
}
