#pragma once

class DspBridge;

// The practice tools' managers (looper, tuners, metronomes, players), each set up around its part of the
// rig engine during start-up.
class PracticeTools
{
public:
    virtual ~PracticeTools() = default;
    virtual void setupLooper(DspBridge& engine) = 0;
    virtual void setupTuners(DspBridge& engine) = 0;
    virtual void setupMetronomes(DspBridge& engine) = 0;
    virtual void setupPlayers(DspBridge& engine) = 0;
};

// Until the managers exist: the engine's parts run unmanaged.
class IdlePracticeTools final : public PracticeTools
{
public:
    void setupLooper(DspBridge&) override {}
    void setupTuners(DspBridge&) override {}
    void setupMetronomes(DspBridge&) override {}
    void setupPlayers(DspBridge&) override {}
};
