#pragma once

#include <vector>

namespace QN::ZRB::TK
{

// Cuts the input into overlapping grains two analysis periods long, one grain
// per period, each faded in over one period and out over the next (the two
// weights sum to 1). The input can be read faster or slower than real time
// (the read ratio), which moves the formants independently of the pitch.
class GrainAnalyzer
{
public:
    struct Config
    {
        float lowestFrequency = 80.0f;
        float sampleRate = 44100.0f;
        float maxRatio = 2.0f;
        int blockSize = 128;
    };

    explicit GrainAnalyzer(const Config& config);

    void configure(int blockSize, float lowestFrequency, float sampleRate, float maxRatio);
    void reset();

    // Analysis period in input samples, at most half a grain; applied at the
    // next grain boundary.
    void setPeriod(float p);
    // Read ratio; applied at the next grain boundary.
    void setPitchRatio(float r) { ratio = r; }

    void process(const float* in, int n);

    // Counter of the newest complete grain, or -1 when there is none.
    int latestCompleteGrain();
    // Adds grain g from offset on into buf[m + pos ...] (at most -pos samples).
    // Returns the offset to continue from, or -1 once the grain is used up.
    int addGrain(float* buf, int m, int pos, int g, int offset) const;

    int grainLength() const { return length; }
    float currentPeriod() const { return period; }

    static constexpr int grainCount = 32;
    static constexpr int windowSize = 32768;

private:
    struct Grain
    {
        std::vector<float> samples;
        int count = 0;
        bool complete = false;
    };

    void append(Grain& g, float v) const;
    float readInterpolated() const;
    float windowAt(float u) const;

    float step = 1.0f;
    float ratio = 1.0f;
    float readPos = 0.0f;
    float nextBoundary = 0.0f;
    int grainCounter = 1;
    int currentGrain = 0;
    int nextGrain = 1;
    float period = 100.0f;
    std::vector<Grain> grains;
    int blockSize = 0;
    int length = 0;
    float maxRatio = 2.0f;
    std::vector<float> ring;
    int writeIndex = 0;
    std::vector<float> window;
    float windowScale = 1.0f / 200.0f;
};

} // namespace QN::ZRB::TK
