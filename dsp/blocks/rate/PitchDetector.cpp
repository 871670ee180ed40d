#include "dsp/blocks/rate/PitchDetector.h"

#include "dsp/blocks/rate/FFTFrameProcessor.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

void PitchDetector::Impl::FFT_Processor_ACFer::processSpectrum(float* spectrum)
{
    for (int k = 0; k < n / 2; ++k)
    {
        float* bin = spectrum + 2 * k;
        if (!realPartOnly) bin[0] = std::sqrt(bin[0] * bin[0] + bin[1] * bin[1]);
        bin[1] = 0.0f;
        bins[size_t(k)] = bin[0];
    }
}

double PitchDetector::Impl::FFT_Processor_ACFer::at(double lag) const
{
    // cos(k x) by the Chebyshev recurrence: one cosine for the whole sum.
    const double x = 2.0 * 3.141592653589793 * lag / double(n);
    const double twiceCos = 2.0 * std::cos(x);
    double previous = 1.0, current = std::cos(x);
    double sum = bins.empty() ? 0.0 : double(bins[0]);
    for (size_t k = 1; k < bins.size(); ++k)
    {
        sum += 2.0 * double(bins[k]) * current;
        const double next = twiceCos * current - previous;
        previous = current;
        current = next;
    }
    return sum / double(n);
}

PitchDetector::PitchDetector() = default;
PitchDetector::~PitchDetector() = default;

void PitchDetector::setMaxBlockSize(int n)
{
    decimationBuffer.assign(size_t(std::max(n, 0)), 0.0f);
}

void PitchDetector::setDecimation(int d)
{
    decimation = d;
    if (fftSizeValue > 0)
    {
        decimatedSize = fftSizeValue / d;
        rebuild();
    }
}

void PitchDetector::setAnalysisLength(int length)
{
    maxLag = length;
    int n = 1;
    while (n < length)
        n *= 2;
    fftSizeValue = n;
    decimatedSize = n / decimation;
    rebuild();
}

void PitchDetector::rebuild()
{
    peakLags.assign(size_t(decimatedSize / 2), 0);
    peakValues.assign(size_t(decimatedSize / 2), 0.0f);
    acfer = std::make_unique<Impl::FFT_Processor_ACFer>(decimatedSize);
    frames = std::make_unique<FFTFrameProcessor>(acfer.get());
    frames->configure(decimatedSize, 1);
    frames->setRawOutput(true);
    prepared = true;
    reset();
}

void PitchDetector::reset()
{
    if (frames) frames->reset();
    halfbandStateInit(decimator2x);
    halfbandStateInit(decimator4x);
    periodValue = 100.0f;
    clarityValue = 0.0f;
    levelValue = 0.0f;
}

bool PitchDetector::process(const float* in, int n)
{
    if (!prepared) return false;
    if (decimation > 1)
    {
        // Blocks beyond the decimation buffer are cut to its size.
        n = std::min(n, int(decimationBuffer.size()));
        if (decimation == 2)
            halfbandDownsample2x(decimator2x, in, decimationBuffer.data(), n);
        else
            halfbandDownsample4x(decimator4x, in, decimationBuffer.data(), n);
        in = decimationBuffer.data();
    }
    if (!frames->process(in, n)) return false;
    analyse(frames->result());
    return true;
}

// The autocorrelation of the Hann window at a lag, relative to lag 0 (a raised
// cosine that fits it closely over the lags searched).
float PitchDetector::windowAutocorrelation(double lag) const
{
    return float(0.5 + 0.5 * std::cos(2.0 * 3.14159265 * lag / (1.2695 * double(decimatedSize))));
}

// The peak of the autocorrelation between the lags either side of `lag`, from the parabola's estimate:
// at short periods a parabola through three lags misses a peak only a few lags wide (E5 read 8.7 cents
// flat at 16.7 lags), so the autocorrelation is evaluated between the lags (from the frame's bins) and
// its maximum found by a golden-section search.
double PitchDetector::refinedPeak(double estimate, int lag, bool untaper) const
{
    const auto value = [&](double t) { return untaper ? acfer->at(t) / windowAutocorrelation(t) : acfer->at(t); };
    double lo = std::max(double(lag - 1), estimate - 0.5), hi = std::min(double(lag + 1), estimate + 0.5);
    if (!(lo < hi)) return estimate;
    constexpr double golden = 0.6180339887498949;
    double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
    double fa = value(a), fb = value(b);
    for (int i = 0; i < 24; ++i)
    {
        if (fa > fb)
        {
            hi = b;
            b = a;
            fb = fa;
            a = hi - golden * (hi - lo);
            fa = value(a);
        }
        else
        {
            lo = a;
            a = b;
            fa = fb;
            b = lo + golden * (hi - lo);
            fb = value(b);
        }
    }
    return 0.5 * (lo + hi);
}

void PitchDetector::analyse(const float* r)
{
    levelValue = 2.0f * std::sqrt(std::max(r[0], 0.0f));
    const int end = maxLag / decimation;
    clarityValue = 0.0f;
    if (end < 2) return;

    int crossing = -1;
    for (int i = 0; i <= end - 2; ++i)
    {
        if (r[i] < 0.0f && r[i + 1] >= 0.0f)
        {
            crossing = i;
            break;
        }
    }
    if (crossing < 0) return;

    const int start = std::max(crossing + 1, minLag / decimation);
    if (start > end) return;

    // Local maxima from start - 1 on; the arrays hold at most one peak every
    // second lag of the frame.
    const int capacity = int(peakLags.size());
    int peaks = 0;
    float largest = 0.0f;
    for (int k = std::max(start, 2); k <= end && peaks < capacity; ++k)
    {
        const float v = r[k - 1];
        if (v > r[k - 2] && v > r[k])
        {
            peakLags[size_t(peaks)] = k - 1;
            peakValues[size_t(peaks)] = v;
            ++peaks;
            largest = std::max(largest, v);
        }
    }
    if (peaks == 0) return;

    int chosen = peaks - 1;
    for (int p = 0; p < peaks; ++p)
    {
        if (peakValues[size_t(p)] > peakThresholdRatio * largest)
        {
            chosen = p;
            break;
        }
    }
    // The window's own autocorrelation falls with the lag, which pulls the peak
    // towards shorter lags and lowers it. The peak is interpolated with that
    // taper divided out (where the approximation holds), and the clarity of a
    // clean tone stays near 1 at every lag.
    const int y = peakLags[size_t(chosen)];
    const bool untaper = windowAutocorrelation(y + 1) > 0.0f;
    const auto untapered = [&](int lag) { return untaper ? r[lag] / windowAutocorrelation(lag) : r[lag]; };
    const float a = untapered(y - 1);
    const float b = untapered(y);
    const float c = untapered(y + 1);
    const float m = 0.5f * (a + c) - b;
    const float parabola = -(b + m - 2.0f * m * float(y) - a) / (2.0f * m);
    periodValue = float(refinedPeak(parabola, y, untaper)) * float(decimation);

    const float windowAcf = windowAutocorrelation(y);
    const float ratio = r[0] > 0.0f ? r[y] / r[0] : 0.0f;
    clarityValue = windowAcf > 0.0f ? std::clamp(ratio / windowAcf, 0.0f, 1.0f) : 0.0f;
}

} // namespace QN::ZRB::TK
