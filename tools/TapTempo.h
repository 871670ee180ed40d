#pragma once

namespace QN::ZRB::TK
{

// A moment in seconds since the first `now` of the process.
struct Instant
{
    float mTime = 0.0f;

    // Timed by the monotonic clock, so a change of the wall clock never bends a tapped tempo.
    static Instant now();
};

// Turns taps on a button into a tempo: the first tap starts a series, the fourth gives the mean of the
// three intervals, every later one the mean of the last three. A gap longer than one beat at the slowest
// tempo starts a new series; the mean is held between the slowest and the fastest tempo.
class TapTempo
{
public:
    struct TapTempoStruct
    {
        float TapValues[3] = {0.0f, 0.0f, 0.0f};
        float CurrentBPM = 0.0f;
        unsigned TapCount = 0;
        Instant LastTapUpdate;
    };

    // Answers whether the tapped tempo changed.
    bool tap() { return tap(Instant::now()); }
    bool tap(Instant now);
    float currentBpm() const { return mTapTempoStruct.CurrentBPM; }

private:
    TapTempoStruct mTapTempoStruct;
    int mBPMMin = 55;
    int mBPMMax = 240;
};

} // namespace QN::ZRB::TK
