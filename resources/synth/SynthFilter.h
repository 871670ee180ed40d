#pragma once

#include <cstdint>
#include <vector>

namespace Resources
{

// A second-order section with the cookbook designs, run in double precision over whole responses.
class SynthFilter
{
public:
    static SynthFilter lowpass(double hz, double q, double fs);
    static SynthFilter highpass(double hz, double q, double fs);
    static SynthFilter peak(double hz, double gainDb, double q, double fs);
    static SynthFilter lowShelf(double hz, double gainDb, double fs);
    static SynthFilter highShelf(double hz, double gainDb, double fs);

    // Filters the samples in place from a cleared state.
    void apply(std::vector<double>& samples) const;

private:
    SynthFilter(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0, b1, b2, a1, a2;
};

// A response of n samples: a unit impulse run through the filters in order.
std::vector<double> filteredImpulse(const std::vector<SynthFilter>& filters, std::size_t n,
                                    std::size_t at = 0);

// out[i + delay] += gain * in[i], truncated to out's length.
void addDelayed(std::vector<double>& out, const std::vector<double>& in, std::size_t delay, double gain);

// The magnitude of the response at hz.
double magnitudeAt(const std::vector<double>& h, double hz, double fs);

// Scales the response so that its magnitude at hz is `target`.
void normaliseAt(std::vector<double>& h, double hz, double fs, double target);

// Scales the response to unit energy (a white input keeps its power).
void normaliseEnergy(std::vector<double>& h);

// Fades the last `fraction` of the response out with the falling half of a raised cosine.
void fadeTail(std::vector<double>& h, double fraction);

// Scales every sample by the level in dB.
void scaleByDecibels(std::vector<double>& h, double dB);

// Direct linear convolution cut to `length` samples.
std::vector<double> convolve(const std::vector<double>& a, const std::vector<double>& b, std::size_t length);

} // namespace Resources
