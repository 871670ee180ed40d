#pragma once

#include "dsp/blocks/rate/Halfband.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace QN::ZRB::TK
{

class FFTFrameProcessor;

// Period estimator for a monophonic signal (guitar, bass, voice), block by
// block on the audio thread. Frames of N' samples (after an optional 2x or 4x
// decimation) are Hann-windowed; the inverse transform of their magnitude
// spectrum, a generalised autocorrelation, is searched for the first strong
// peak after its first upward zero crossing. The transforms run spread over
// the following frame, so a result is ready two frames after its first sample.
class PitchDetector
{
public:
    struct Impl
    {
        // Hook that rewrites a packed spectrum in place between the forward
        // and the inverse transform.
        class FFTProcessor
        {
        public:
            virtual ~FFTProcessor() = default;
            virtual void processSpectrum(float* spectrum) = 0;
        };

        // Replaces every bin by its magnitude (DC and Nyquist share the first pair).
        class FFT_Processor_ACFer : public FFTProcessor
        {
        public:
            explicit FFT_Processor_ACFer(int size) : n(size), bins(size_t(std::max(size / 2, 0)), 0.0f) {}
            void processSpectrum(float* spectrum) override;
            // The autocorrelation at any lag, fractional ones too: the inverse transform of the bins kept,
            // in the scale of the frame's own.
            double at(double lag) const;

            int n = 0;
            bool realPartOnly = false;
            // The last frame's bins as the inverse transform takes them (DC first, no Nyquist term).
            std::vector<float> bins;
        };
    };

    PitchDetector();
    ~PitchDetector();
    PitchDetector(const PitchDetector&) = delete;
    PitchDetector& operator=(const PitchDetector&) = delete;

    // Room for blocks of up to n input samples when decimating.
    void setMaxBlockSize(int n);
    // 1, 2 or 4.
    void setDecimation(int d);
    // Longest period searched, in input samples; sizes the frames.
    void setAnalysisLength(int length);
    // Shortest period searched, in input samples.
    void setMinLag(int lag) { minLag = lag; }
    void setMode(bool flag) { mode = flag; }
    void reset();

    // True when the block completed a frame and an analysis was made.
    bool process(const float* in, int n);

    float period() const { return periodValue; }
    float clarity() const { return clarityValue; }
    float level() const { return levelValue; }
    int latency() const { return decimation * 2 * decimatedSize; }

    int fftSize() const { return fftSizeValue; }
    int decimatedFftSize() const { return decimatedSize; }

private:
    void rebuild();
    void analyse(const float* r);
    float windowAutocorrelation(double lag) const;
    double refinedPeak(double estimate, int lag, bool untaper) const;

    bool prepared = false;
    bool mode = false;
    float periodValue = 100.0f;
    float clarityValue = 0.0f;
    float levelValue = 0.0f;
    int decimatedSize = 0;
    int fftSizeValue = 0;
    int minLag = 1;
    int maxLag = 0;
    int decimation = 1;
    std::vector<float> decimationBuffer;
    HalfbandState decimator2x{};
    HalfbandState decimator4x{};
    std::unique_ptr<Impl::FFT_Processor_ACFer> acfer;
    std::unique_ptr<FFTFrameProcessor> frames;
    std::vector<int> peakLags;
    std::vector<float> peakValues;
    float peakThresholdRatio = 0.9f;
};

} // namespace QN::ZRB::TK
