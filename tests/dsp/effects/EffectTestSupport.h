#pragma once

#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/NodalNetwork.h"
#include "dsp/blocks/units/ModulatedDelayLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <vector>

// Signals and measures the effect kernels' behaviour tests share.
namespace EffectTest
{

// Every continuous entry of a circuit model (A, B, C, D, E, F, Co, Do, Fo), in block order.
template <typename Model> std::vector<double> continuousEntries(const Model& m)
{
    constexpr int n = Model::order, u = Model::inputs, c = Model::currents, p = Model::ports;
    std::vector<double> e;
    for (const auto& [block, size] : {std::pair{m.A, n * n},
                                      {m.B, n * u},
                                      {m.C, n * c},
                                      {m.D, p * n},
                                      {m.E, p * u},
                                      {m.F, p * c},
                                      {m.Co, n},
                                      {m.Do, u},
                                      {m.Fo, c}})
        e.insert(e.end(), block, block + size);
    return e;
}

// The quadratic through (x_k, y_k), k = 0..2, at x.
inline double quadraticAt(const std::array<double, 3>& xs, const std::array<double, 3>& ys, double x)
{
    double sum = 0.0;
    for (int a = 0; a < 3; ++a)
    {
        double w = ys[size_t(a)];
        for (int b = 0; b < 3; ++b)
            if (b != a) w *= (x - xs[size_t(b)]) / (xs[size_t(a)] - xs[size_t(b)]);
        sum += w;
    }
    return sum;
}

inline std::vector<float> sine(float hz, float amplitude, int frames, float sampleRate)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / sampleRate);
    return x;
}

// A square wave: a steady tone whose rectified level is constant, so that a peak follower settles on
// its amplitude exactly.
inline std::vector<float> square(float hz, float amplitude, int frames, float sampleRate)
{
    auto x = sine(hz, 1.0f, frames, sampleRate);
    for (float& v : x)
        v = v < 0.0f ? -amplitude : amplitude;
    return x;
}

// +-amplitudes[i] on alternate samples: a tone at half the rate with the given envelope. Low-passes with
// a zero at half the rate remove it entirely, and a Hilbert FIR of odd taps gives it no quadrature part.
inline std::vector<float> alternating(const std::vector<float>& amplitudes)
{
    std::vector<float> x(amplitudes);
    for (size_t i = 1; i < x.size(); i += 2)
        x[i] = -x[i];
    return x;
}

inline double rms(const std::vector<float>& x, size_t from = 0)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += double(x[i]) * x[i];
    return x.size() > from ? std::sqrt(sum / double(x.size() - from)) : 0.0;
}

// The largest over the smallest rms level of the `window`-sample windows of x[from..]: how far a
// modulation effect moves the level of a steady tone.
inline double levelSwing(const std::vector<float>& x, size_t from, size_t window)
{
    double most = 0.0, least = 1e30;
    for (size_t pos = from; pos + window <= x.size(); pos += window)
    {
        double sum = 0.0;
        for (size_t i = pos; i < pos + window; ++i)
            sum += double(x[i]) * x[i];
        const double level = std::sqrt(sum / double(window));
        most = std::max(most, level);
        least = std::min(least, level);
    }
    return most / least;
}

// The delay in samples at which a modulated delay line read its last sample.
inline float lastDelay(const QN::ZRB::TK::ModulatedDelayLine& line)
{
    const int32_t behind = (line.size - 1) & (line.writeIndex - 1 - line.readIndex);
    return float(behind) + line.fraction;
}

inline double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// The amplitude of the component at `hz` in x[from..], by correlation with a
// Hann-windowed sine and cosine.
inline double amplitudeAt(const std::vector<float>& x, float hz, float sampleRate, size_t from = 0)
{
    double re = 0.0, im = 0.0, weight = 0.0;
    const size_t n = x.size() - from;
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n));
        const double phase = 2.0 * std::numbers::pi * hz * double(from + i) / sampleRate;
        re += w * x[from + i] * std::cos(phase);
        im += w * x[from + i] * std::sin(phase);
        weight += w;
    }
    return 2.0 * std::hypot(re, im) / weight;
}

// The amplitude of the component at `hz` in the window of x that starts at `fromSeconds` and lasts
// `seconds`: how a swept effect treats a tone at one moment.
inline double amplitudeInWindow(const std::vector<float>& x, float hz, float sampleRate, float fromSeconds,
                                float seconds)
{
    const auto begin = x.begin() + long(fromSeconds * sampleRate);
    return amplitudeAt(std::vector<float>(begin, begin + long(seconds * sampleRate)), hz, sampleRate);
}

// Energy of harmonics 2..count of `hz` relative to the fundamental's.
inline double harmonicRatio(const std::vector<float>& x, float hz, float sampleRate, size_t from = 0,
                            int count = 8)
{
    const double fundamental = amplitudeAt(x, hz, sampleRate, from);
    double harmonics = 0.0;
    for (int k = 2; k <= count && float(k) * hz < sampleRate / 2; ++k)
    {
        const double a = amplitudeAt(x, float(k) * hz, sampleRate, from);
        harmonics += a * a;
    }
    return std::sqrt(harmonics) / (fundamental + 1e-30);
}

// The corner 1/(2 pi tau) of a bilinear all-pass coefficient c = (1 - K tau)/(1 + K tau).
inline double allpassCorner(float c, double sampleRate)
{
    const double tau = (1.0 - c) / (1.0 + c) / (2.0 * sampleRate);
    return 1.0 / (2.0 * std::numbers::pi * tau);
}

// The magnitude response of a filter section at `hz`, from its coefficients.
template <int N, typename T>
double responseAt(const QN::ZRB::TK::FilterSection<N, T>& section, double hz, double sampleRate)
{
    const std::complex<double> zInverse = std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate);
    std::complex<double> num = 0.0, den = 1.0, power = 1.0;
    for (int k = 0; k <= N; ++k)
    {
        num += double(section.b[k]) * power;
        power *= zInverse;
        if (k < N) den += double(section.a[k]) * power;
    }
    return std::abs(num / den);
}

// The magnitude at `hz` of the response whose impulse response is h (its discrete Fourier transform).
inline double impulseResponseAt(const std::vector<float>& h, double hz, double sampleRate)
{
    std::complex<double> sum = 0.0;
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate);
    std::complex<double> power = 1.0;
    for (const float v : h)
    {
        sum += double(v) * power;
        power *= step;
    }
    return std::abs(sum);
}

// The frequency between `low` and `high` where that response is largest, on a grid of 1/100 octave.
inline double impulseResponsePeak(const std::vector<float>& h, double sampleRate, double low = 100.0,
                                  double high = 8000.0)
{
    double best = 0.0, at = low;
    for (double hz = low; hz < high; hz *= std::pow(2.0, 0.01))
        if (const double r = impulseResponseAt(h, hz, sampleRate); r > best) best = r, at = hz;
    return at;
}

// Brings a kernel where the rig engine leaves it before its parameters arrive: prepared, at the rate,
// with the block size, reset.
template <typename Kernel> void prepareKernel(Kernel& kernel, float sampleRate, int block = 256)
{
    kernel.prepare();
    kernel.setSampleRate(sampleRate);
    kernel.setMaxBlockSize(block);
    kernel.reset();
}

// Whether every value exceeds the one before it by at least `factor`.
inline bool growsBy(const std::vector<double>& values, double factor)
{
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] < factor * values[i - 1]) return false;
    return true;
}

// An impulse of height `amplitude` at `at` in `frames` samples of silence.
inline std::vector<float> impulse(int frames, int at = 0, float amplitude = 1.0f)
{
    std::vector<float> x(size_t(frames), 0.0f);
    x[size_t(at)] = amplitude;
    return x;
}

// The sums of y over the windows k·delay .. (k + 1)·delay, k = 1..count: the DC content of each repeat
// of a delay, which filters of unity DC gain leave unchanged.
inline std::vector<double> repeatSums(const std::vector<float>& y, size_t delay, int count)
{
    std::vector<double> sums;
    for (int k = 1; k <= count; ++k)
    {
        double sum = 0.0;
        for (size_t i = size_t(k) * delay; i < size_t(k + 1) * delay && i < y.size(); ++i)
            sum += y[i];
        sums.push_back(sum);
    }
    return sums;
}

// Runs a kernel over x in blocks of `block` frames.
template <typename Kernel>
std::vector<float> run(Kernel& kernel, const std::vector<float>& x, int block = 256)
{
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += size_t(block))
    {
        const int n = int(std::min(x.size() - pos, size_t(block)));
        kernel.process(x.data() + pos, y.data() + pos, n);
    }
    return y;
}

// Runs a channel list of equal-length signals through a kernel that takes channel lists, in blocks of
// `block`: one input feeds both input pointers, and with one output both output pointers write it.
template <typename Kernel>
std::vector<std::vector<float>> runChannels(Kernel& kernel, const std::vector<std::vector<float>>& x,
                                            int outputs, int block = 256)
{
    std::vector<std::vector<float>> y(size_t(outputs), std::vector<float>(x[0].size(), 0.0f));
    for (size_t pos = 0; pos < x[0].size(); pos += size_t(block))
    {
        const int n = int(std::min(size_t(block), x[0].size() - pos));
        const float* in[2] = {x[0].data() + pos, x[x.size() - 1].data() + pos};
        float* out[2] = {y[0].data() + pos, y[size_t(outputs - 1)].data() + pos};
        kernel.process(in, out, n);
    }
    return y;
}

// The samples a level takes to come within 10 % of the distance from its first value (the level just
// before a step) to `settled` and stay there, interpolated between samples: the time a follower set to
// that many samples takes to approach a step (20 dB of the distance).
inline double approachSamples(const std::vector<double>& level, double settled)
{
    const double limit = 0.1 * std::fabs(level.front() - settled);
    for (size_t i = level.size() - 1; i > 0; --i)
    {
        const double before = std::fabs(level[i - 1] - settled), now = std::fabs(level[i] - settled);
        if (before > limit)
            return now > limit ? double(i) : double(i - 1) + (before - limit) / (before - now);
    }
    return 0.0;
}

// The envelope a levelling gain followed over x[from..to), from its output y: a gain that holds the
// envelope at `held` is held / envelope, so the envelope is held·x/y.
inline std::vector<double> heldEnvelope(const std::vector<float>& x, const std::vector<float>& y, size_t from,
                                        size_t to, double held = 1.0)
{
    std::vector<double> envelope;
    for (size_t i = from; i < to; ++i)
        envelope.push_back(held * x[i] / y[i]);
    return envelope;
}

// Brings a kernel up in the rig engine's order: prepare, rate, block size, reset.
template <typename Kernel> void bringUp(Kernel& kernel, float sampleRate, int block = 256)
{
    kernel.prepare();
    kernel.setSampleRate(sampleRate);
    kernel.setMaxBlockSize(block);
    kernel.reset();
}

// The harmonic ratio of a sine through render(setting, x) at each setting, measured over the second half
// of 0.2 s.
template <typename Render>
std::vector<double> harmonicRatios(Render render, std::initializer_list<float> settings, float hz,
                                   float amplitude, float sampleRate)
{
    const auto x = sine(hz, amplitude, int(0.2f * sampleRate), sampleRate);
    std::vector<double> ratios;
    for (const float setting : settings)
        ratios.push_back(harmonicRatio(render(setting, x), hz, sampleRate, x.size() / 2));
    return ratios;
}

// Whether each value is at least `factor` times the one before.
inline bool risesBy(const std::vector<double>& values, double factor)
{
    for (size_t i = 1; i < values.size(); ++i)
        if (!(values[i] > factor * values[i - 1])) return false;
    return true;
}

// How much the level of a sine at `hz` changes, in dB, from render(from, x) to render(to, x).
template <typename Render>
double levelChangeDb(Render render, float from, float to, float hz, float amplitude, float sampleRate)
{
    const auto x = sine(hz, amplitude, int(0.2f * sampleRate), sampleRate);
    const size_t half = x.size() / 2;
    const double before = amplitudeAt(render(from, x), hz, sampleRate, half);
    return decibels(amplitudeAt(render(to, x), hz, sampleRate, half) / before);
}

inline float peak(const std::vector<float>& x, size_t from = 0)
{
    float p = 0.0f;
    for (size_t i = from; i < x.size(); ++i)
        p = std::max(p, std::fabs(x[i]));
    return p;
}

// Gauss-Jordan elimination with partial pivoting of a complex system with one right-hand column: the
// solution's entry k is then m[k][Size] / m[k][k].
template <size_t Size> void eliminate(std::array<std::array<std::complex<double>, Size + 1>, Size>& m)
{
    constexpr int size = int(Size);
    for (int p = 0; p < size; ++p)
    {
        int pivot = p;
        for (int r = p + 1; r < size; ++r)
            if (std::abs(m[r][p]) > std::abs(m[pivot][p])) pivot = r;
        std::swap(m[p], m[pivot]);
        for (int r = 0; r < size; ++r)
            if (r != p)
            {
                const std::complex<double> f = m[r][p] / m[p][p];
                for (int c = p; c <= size; ++c)
                    m[r][c] -= f * m[p][c];
            }
    }
}

// The small-signal gain in dB of a circuit's system from its input to one of
// its states (output >= 0) or to its port value through an amplifier of
// open-loop gain `amplifierGain` (output < 0), at `hz`.
template <int N>
double networkGainDb(const QN::ZRB::TK::PortSystem<N>& s, double hz, int output, double amplifierGain = 0.0)
{
    using C = std::complex<double>;
    // Unknowns: the N states and, for an amplifier, its output p = gain (Cp x + Du u + E p).
    constexpr int size = N + 1;
    std::array<std::array<C, size + 1>, size> m{};
    const C jw(0.0, 2.0 * std::numbers::pi * hz);
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            m[r][c] = (r == c ? jw : C(0.0)) - s.A[r][c];
        m[r][N] = -s.Bi[r];
        m[r][size] = s.Bu[r];
    }
    for (int c = 0; c < N; ++c)
        m[N][c] = -amplifierGain * s.Cp[c];
    m[N][N] = 1.0 - amplifierGain * s.E;
    m[N][size] = amplifierGain * s.Du;
    eliminate(m);
    const int unknown = output >= 0 ? output : N;
    return 20.0 * std::log10(std::abs(m[unknown][size] / m[unknown][unknown]));
}

// The small-signal gain in dB at `hz` of a circuit model's continuous system from input `input` to its
// output, with its nonlinear currents linearised as i = G v around an operating point (G: Currents x
// Ports): the currents' unknowns solved with the states from v = D x + E u + F i.
template <int N, int In, int Cur, int Ports>
double linearisedGainDb(const QN::ZRB::TK::CircuitModel<N, In, Cur, Ports>& s,
                        const std::array<std::array<double, size_t(Ports)>, size_t(Cur)>& g, int input,
                        double hz)
{
    using C = std::complex<double>;
    // Unknowns: the states, then the currents.
    constexpr int size = N + Cur;
    std::array<std::array<C, size + 1>, size> m{};
    const C jw(0.0, 2.0 * std::numbers::pi * hz);
    for (int r = 0; r < N; ++r)
    {
        for (int c = 0; c < N; ++c)
            m[r][c] = (r == c ? jw : C(0.0)) - s.A[r * N + c];
        for (int j = 0; j < Cur; ++j)
            m[r][N + j] = -s.C[r * Cur + j];
        m[r][size] = s.B[r * In + input];
    }
    // i_j - sum_q G[j][q] (D x + E u + F i)_q = 0.
    for (int j = 0; j < Cur; ++j)
    {
        m[N + j][N + j] = 1.0;
        for (int q = 0; q < Ports; ++q)
        {
            for (int c = 0; c < N; ++c)
                m[N + j][c] -= g[j][q] * s.D[q * N + c];
            for (int k = 0; k < Cur; ++k)
                m[N + j][N + k] -= g[j][q] * s.F[q * Cur + k];
            m[N + j][size] += g[j][q] * s.E[q * In + input];
        }
    }
    eliminate(m);
    C y = s.Do[input];
    for (int c = 0; c < N; ++c)
        y += s.Co[c] * m[c][size] / m[c][c];
    for (int j = 0; j < Cur; ++j)
        y += s.Fo[j] * m[N + j][size] / m[N + j][N + j];
    return 20.0 * std::log10(std::abs(y));
}

// The frequency of a periodic signal (a tremolo's gain), from the first and last of its upward
// crossings of the midway level between its extremes in x[from..]; 0 with fewer than two crossings.
inline double cycleFrequency(const std::vector<float>& x, float sampleRate, size_t from = 0)
{
    const auto [low, high] = std::minmax_element(x.begin() + std::ptrdiff_t(from), x.end());
    const float middle = 0.5f * (*low + *high);
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = from + 1; i < x.size(); ++i)
        if (x[i - 1] < middle && x[i] >= middle)
        {
            const double at = double(i - 1) + double(middle - x[i - 1]) / double(x[i] - x[i - 1]);
            if (crossings++ == 0) first = at;
            last = at;
        }
    return crossings > 1 ? double(crossings - 1) * sampleRate / (last - first) : 0.0;
}

// Whether a kernel from `make`, played over x and reset, plays x again as a fresh one does: a reset forgets
// what was played. `play(kernel, x)` returns what the kernel makes of x.
template <typename Make, typename Play>
bool resetForgetsWhatWasPlayed(Make make, Play play, const std::vector<float>& x)
{
    auto played = make();
    play(*played, x);
    played->reset();
    auto fresh = make();
    return play(*played, x) == play(*fresh, x);
}

// Runs a kernel over a copy of x in place, in blocks of `block` frames.
template <typename Kernel>
std::vector<float> runInPlace(Kernel& kernel, std::vector<float> x, int block = 256)
{
    for (size_t pos = 0; pos < x.size(); pos += size_t(block))
    {
        const int n = int(std::min(x.size() - pos, size_t(block)));
        kernel.process(x.data() + pos, x.data() + pos, n);
    }
    return x;
}

// Runs a stage that processes in place, process(samples, n), over a copy of x in blocks of `block` frames.
template <typename Stage> std::vector<float> runStage(Stage& stage, std::vector<float> x, int block = 256)
{
    for (size_t pos = 0; pos < x.size(); pos += size_t(block))
        stage.process(x.data() + pos, int(std::min(x.size() - pos, size_t(block))));
    return x;
}

// A Hann-windowed sine burst of `frames` samples at the start of `total` samples of silence.
inline std::vector<float> burst(float hz, float amplitude, int frames, int total, float sampleRate)
{
    std::vector<float> x(static_cast<size_t>(total));
    for (int i = 0; i < frames && i < total; ++i)
    {
        const float w = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * float(i) / float(frames));
        x[size_t(i)] =
            amplitude * w * std::sin(2.0f * std::numbers::pi_v<float> * hz * float(i) / sampleRate);
    }
    return x;
}

// The first index at which y departs from x by more than `threshold`; y.size() when it never does.
inline size_t firstDeparture(const std::vector<float>& y, const std::vector<float>& x,
                             float threshold = 1e-7f)
{
    for (size_t i = 0; i < y.size() && i < x.size(); ++i)
        if (std::fabs(y[i] - x[i]) > threshold) return i;
    return y.size();
}

// The peak of each of `count` windows of `period` samples from `start` on.
inline std::vector<float> windowPeaks(const std::vector<float>& y, size_t start, size_t period, int count)
{
    std::vector<float> peaks;
    for (int k = 0; k < count; ++k)
    {
        const size_t from = std::min(y.size(), start + size_t(k) * period);
        const size_t to = std::min(y.size(), from + period);
        float p = 0.0f;
        for (size_t i = from; i < to; ++i)
            p = std::max(p, std::fabs(y[i]));
        peaks.push_back(p);
    }
    return peaks;
}

// Plays a block with one non-finite sample through `hit`, then x through `hit` and through `fresh` (the
// same kernel, prepared alike). Returns -1 when the poisoned block came out finite and `hit` then played x
// exactly as `fresh`; otherwise the index of the first offending sample (in the poisoned block, or in x
// counted after it).
template <typename Kernel>
long firstFaultAfterPoison(Kernel& hit, Kernel& fresh, float poison, const std::vector<float>& x)
{
    std::vector<float> poisoned(64, 0.1f);
    poisoned[17] = poison;
    const auto y = run(hit, poisoned);
    for (size_t i = 0; i < y.size(); ++i)
        if (!std::isfinite(y[i])) return long(i);
    const auto a = run(hit, x), b = run(fresh, x);
    for (size_t i = 0; i < x.size(); ++i)
        if (a[i] != b[i]) return long(poisoned.size() + i);
    return -1;
}

// The reverberation time (60 dB of decay) of the tail y[from..], in seconds: a line fitted to the backward-
// integrated energy between `topDb` and `bottomDb` below its start. 0 when the energy never falls that far.
inline double reverbTimeSeconds(const std::vector<float>& y, float sampleRate, size_t from = 0,
                                double topDb = -5.0, double bottomDb = -25.0)
{
    std::vector<double> curve(y.size() - from);
    double energy = 0.0;
    for (size_t i = y.size(); i-- > from;)
        curve[i - from] = energy += double(y[i]) * y[i];
    double sumT = 0.0, sumDb = 0.0, sumTT = 0.0, sumTDb = 0.0;
    int count = 0;
    for (size_t i = 0; i < curve.size(); ++i)
    {
        const double db = 10.0 * std::log10(curve[i] / curve[0] + 1e-300);
        if (db > topDb || db < bottomDb) continue;
        const double t = double(i) / sampleRate;
        sumT += t, sumDb += db, sumTT += t * t, sumTDb += t * db, ++count;
    }
    if (count < 2) return 0.0;
    const double slope = (count * sumTDb - sumT * sumDb) / (count * sumTT - sumT * sumT);
    return -60.0 / slope;
}

// How bright x[from..] is: the rms of its first difference over its rms (about 2π·f/fs for a tone at f).
inline double brightness(const std::vector<float>& x, size_t from = 0)
{
    double level = 0.0, change = 0.0;
    for (size_t i = from + 1; i < x.size(); ++i)
    {
        level += double(x[i]) * x[i];
        change += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    return std::sqrt(change / (level + 1e-300));
}

// The frequency of the strongest component within ±6 % of `around` in x[from..], by a golden-section
// search of amplitudeAt: a tone's pitch to a fraction of a cent over a window of a second.
inline double peakFrequency(const std::vector<float>& x, double around, float sampleRate, size_t from = 0)
{
    double lo = around * 0.94, hi = around * 1.06;
    double best = around, bestAmplitude = -1.0;
    for (int k = 0; k <= 60; ++k) // a coarse scan first, so that the search starts on the main lobe
    {
        const double f = lo + (hi - lo) * k / 60.0;
        const double a = amplitudeAt(x, float(f), sampleRate, from);
        if (a > bestAmplitude) bestAmplitude = a, best = f;
    }
    lo = best - (hi - lo) / 60.0;
    hi = best + (hi - lo) / 60.0;
    constexpr double golden = 0.6180339887498949;
    for (int k = 0; k < 30; ++k)
    {
        const double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
        if (amplitudeAt(x, float(a), sampleRate, from) > amplitudeAt(x, float(b), sampleRate, from))
            hi = b;
        else
            lo = a;
    }
    return 0.5 * (lo + hi);
}

inline double cents(double f, double reference)
{
    return 1200.0 * std::log2(f / reference);
}

// Guitar notes from the open low E to the high E at the twelfth fret (all in C major).
inline constexpr float guitarGrid[] = {82.41f, 110.0f, 146.83f, 196.0f, 246.94f, 329.63f, 440.0f, 659.26f};

// A plucked string: the harmonics of `hz` falling off as 1/k, decaying slowly.
inline std::vector<float> guitarNote(float hz, float amplitude, int frames, float sampleRate)
{
    std::vector<float> x(size_t(frames), 0.0f);
    for (int k = 1; k <= 8 && float(k) * hz < 0.45f * sampleRate; ++k)
        for (size_t i = 0; i < x.size(); ++i)
        {
            const float t = float(i) / sampleRate;
            x[i] += amplitude / float(k) * std::exp(-0.7f * t) *
                    std::sin(2.0f * std::numbers::pi_v<float> * float(k) * hz * t);
        }
    return x;
}

} // namespace EffectTest
