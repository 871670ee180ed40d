#pragma once

#include "dsp/amps/framework/AcousticEffectUnits.h"

#include <algorithm>
#include <memory>
#include <optional>

// Effect units that record what the slots send them: the reverb answers with its input on the left and
// nothing on the right, the echo and flanger leave the signal as it is.
struct RecordingEffectUnits final : QN::ZRB::FX::VN3::AcousticEffectUnits
{
    struct Log
    {
        int reverbType = -1;
        float reverbTime = -1.0f;
        int reverbRuns = 0;
        int lastRunType = -1;
        std::optional<QN::ZRB::FX::VN3::TimeSlotSettings> echo, flanger;
        int echoRuns = 0, flangerRuns = 0;
    };
    explicit RecordingEffectUnits(Log& log) : log(log) {}

    void prepare() override {}
    void release() override {}
    void reset() override {}
    void setSampleRate(float) override {}
    void setMaxBlockSize(int) override {}
    void setReverb(int type, float t) override
    {
        log.reverbType = type;
        log.reverbTime = t;
    }
    void runReverb(int type, const float* in, float* left, float*, int n) override
    {
        ++log.reverbRuns;
        log.lastRunType = type;
        std::copy(in, in + n, left);
    }
    void setTapeEcho(const QN::ZRB::FX::VN3::TimeSlotSettings& s) override { log.echo = s; }
    void setFlanger(const QN::ZRB::FX::VN3::TimeSlotSettings& s) override { log.flanger = s; }
    void runTapeEcho(float*, int) override { ++log.echoRuns; }
    void runFlanger(float*, int) override { ++log.flangerRuns; }

    Log& log;
};

// The maker a kernel's numbers take, writing to one log the test reads.
inline RecordingEffectUnits::Log& recordedUnits()
{
    static RecordingEffectUnits::Log log;
    return log;
}
inline std::unique_ptr<QN::ZRB::FX::VN3::AcousticEffectUnits> makeRecordingUnits()
{
    recordedUnits() = {};
    return std::make_unique<RecordingEffectUnits>(recordedUnits());
}
