#pragma once

#include <array>

namespace QN::ZRB::TK
{

// Takes mains hum out of a signal: an adaptive canceller with one pair of weights per line, the 50 Hz
// and 60 Hz mains and their second harmonics (the rectifiers' ripple). Each pair follows the amplitude
// and phase of its line in the input, and the slow average of the pair is subtracted; a line the input
// does not carry keeps its weights near zero. From a reset, while nothing louder than hum plays, the
// weights find the hum within a few of its periods, then slow down: every notch is then about a hertz
// wide, so a note beside a mains line keeps its level and shape. Audio thread only after setSampleRate.
class MainsNotch
{
public:
    static constexpr int harmonics = 2;
    static constexpr int lineCount = 2 * harmonics;

    void setSampleRate(float fs);
    // Forgets the hum it has learnt.
    void reset();
    // In may equal out.
    void process(const float* in, float* out, int n);

private:
    struct Line
    {
        double stepCos = 1.0, stepSin = 0.0;      // the rotation of one sample
        double cos = 1.0, sin = 0.0;              // the reference's phase
        float weightCos = 0.0f, weightSin = 0.0f; // following the line
        float heldCos = 0.0f, heldSin = 0.0f;     // their slow average, which is taken off
    };

    std::array<Line, lineCount> lines{};
    float rate = 0.0f;      // the weights' step size
    float smoothing = 0.0f; // the held weights' step toward them
    float firstSamples = 0.0f;
    float learnt = 0.0f; // samples of hum alone heard since the reset
    float envelopeRelease = 0.0f;
    float envelope = 0.0f; // the input's peak level
};

} // namespace QN::ZRB::TK
