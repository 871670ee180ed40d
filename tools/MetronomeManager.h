#pragma once

#include "tools/MetronomeClick.h"
#include "tools/TapTempo.h"

#include <cstdint>
#include <string>

namespace QN::ZRB::TK
{

// Told when a metronome's state or tempo changes (the application core: notifications and the rig's tempo).
class MetronomeManagerDelegate
{
public:
    virtual ~MetronomeManagerDelegate() = default;
    virtual void metronomeStateChanged(unsigned state) = 0;
    virtual void metronomeTempoChanged(float bpm) = 0;
};

// The screens' handle on one click generator (main thread): its state (0 off, 1 on, 2 held off by a long
// press), its tempo, the click sample, the tempo light and tap tempo. The generator is not owned.
class MetronomeManager
{
public:
    explicit MetronomeManager(MetronomeClick* metronome = nullptr) : mpMetronome(metronome) {}

    void setDelegate(MetronomeManagerDelegate* d) { delegate = d; }
    bool setSampleFile(const std::string& path);
    void setState(unsigned state);
    unsigned getState() const { return metronomeState; }
    void setTempo(float bpm);
    float getTempo() const { return metronomeTempo; }
    void resetFirstBeat();
    // One beat, in seconds.
    double blinkAnimationDuration() const { return 60.0 / double(metronomeTempo); }
    // Whether the tempo light is lit at this sample position (timed at 44.1 kHz).
    bool shouldBlink(uint64_t samplePosition) const;
    bool tapTempoTap() { return mTapTempo.tap(); }
    bool tapTempoTap(Instant at) { return mTapTempo.tap(at); }
    float tapTempoBpm() const { return mTapTempo.currentBpm(); }

private:
    MetronomeClick* mpMetronome;
    TapTempo mTapTempo;
    MetronomeManagerDelegate* delegate = nullptr;
    float metronomeTempo = 120.0f;
    unsigned metronomeState = 0;
};

} // namespace QN::ZRB::TK
