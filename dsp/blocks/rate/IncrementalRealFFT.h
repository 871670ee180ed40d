#pragma once

#include <vector>

namespace QN::ZRB::TK
{

// In-place real FFT of power-of-two size N whose work can be spread over many
// calls. Progress is metered in input-sample units: a whole transform costs N
// units, so an owner that receives one frame sample at a time can advance the
// transform of the previous frame in step and keep its per-block load flat.
//
// Packed spectrum in a buffer of N + 2 floats: [0] DC, [1] Nyquist, [2k] and
// [2k + 1] the real and imaginary parts of bin k, with
// X[k] = sum x[j] e^(+2 pi i jk / N). The inverse without scaling returns
// (N / 2) x; with the scale flag on (the default) it returns x.
//
// The result does not depend on how the progress is split over calls.
class IncrementalRealFFT
{
public:
    // n is a power of two, at least 4; direction +1 forward, -1 inverse.
    void configure(int n, int direction);

    // Points the transform at buffer (n + 2 floats) and restarts it.
    void start(float* buffer);

    // Runs the transform up to the cumulative progress target (0..n). True once
    // the transform is complete, which happens exactly when target reaches n.
    bool advance(int target);

    void setScale(bool on) { scale = on; }

    int size() const { return n; }

private:
    enum class Phase
    {
        BitReverse,
        ButterflySetup,
        Butterflies,
        RealSplit,
        EndPair
    };

    int budgetOf(Phase phase) const;
    bool runPhase(Phase phase, bool force);
    void runBitReverse(long limit);
    void runButterflies(long limit);
    void runRealSplit(long limit);
    void runEndPair();

    float* data = nullptr;
    int n = 0;
    int direction = 1;
    bool scale = true;

    int bitReverseBudget = 0;
    int splitBudget = 0;
    int butterflyBudget = 0;
    float bitReverseRate = 0.0f;
    float splitRate = 0.0f;
    float butterflyRate = 0.0f;
    long butterflyTotal = 0;

    Phase phases[5] = {};
    int phaseIndex = 0;
    int phaseUsed = 0;
    int consumed = 0;

    // Resumable loop state of each phase.
    int reverseIndex = 0;
    int reversePartner = 0;
    int span = 1;
    int twiddle = 0;
    int pair = 0;
    long butterfliesDone = 0;
    int splitIndex = 1;
    double splitWr = 0.0;
    double splitWi = 0.0;

    std::vector<float> twiddleCos;
    std::vector<float> twiddleSin;

    float c2 = -0.5f;
    double theta = 0.0;
    double splitWpr = 0.0;
    double splitWpi = 0.0;
};

} // namespace QN::ZRB::TK
