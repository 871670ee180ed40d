#include "dsp/amps/high-gain/kv30/HaldenKV30PowerSection.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
struct FollowerTimes
{
    float ms, gainDb;
};
constexpr FollowerTimes followerTimes[4] = {{1.0f, -6.0f}, {15.0f, -15.0f}, {10.0f, -12.0f}, {8.0f, -12.0f}};
constexpr float level40 = 1.41f, drive30 = 0.8f, level30 = 2.1f;

// A follower's envelope and coefficient held for a run, so that the envelope stays in a register across
// the run's stores; keep writes the envelope back. The followers here rise and fall at the same time, so
// that a step is one pole on |x|, formed as k e + (|x| - k |x|): the envelope's path from one sample to
// the next is one multiply-add.
struct FollowerRun
{
    explicit FollowerRun(const TK::EnvelopeFollower& e)
        : envelope(e.envelope), coefficient(e.attackCoefficient), gain(e.outputGain)
    {
    }

    // One step on |x|; returns the new envelope.
    [[gnu::always_inline]] float step(float x)
    {
        const float a = std::fabs(x);
        const float share = a - coefficient * a;
        envelope = coefficient * envelope + share;
        return envelope;
    }

    void keep(TK::EnvelopeFollower& e) const { e.envelope = envelope; }

    float envelope;
    const float coefficient, gain;
};

// A clipping stage ridden by an envelope, in chunks: the clippers eight samples at a time (knees(h, fed)
// gives a sample's clipped value and sets what the envelope is fed), the envelope's recursion over the
// chunk, then ride(value, envelope) eight samples at a time.
template <typename Knees, typename Ride>
void rideInChunks(float* x, int n, FollowerRun& follower, Knees knees, Ride ride)
{
    constexpr int chunk = 64;
    std::array<float, chunk> fed;
    for (int start = 0; start < n; start += chunk)
    {
        float* y = x + start;
        const int count = std::min(n - start, chunk);
        int i = 0;
        for (; i + 8 <= count; i += 8)
        {
            TK::Simd::Float8 f;
            TK::Simd::store(y + i, knees(TK::Simd::load(y + i), f));
            TK::Simd::store(fed.data() + i, f);
        }
        for (; i < count; ++i)
            y[i] = knees(y[i], fed[size_t(i)]);
        for (i = 0; i < count; ++i)
            fed[size_t(i)] = follower.step(fed[size_t(i)]);
        for (i = 0; i + 8 <= count; i += 8)
            TK::Simd::store(y + i, ride(TK::Simd::load(y + i), TK::Simd::load(fed.data() + i)));
        for (; i < count; ++i)
            y[i] = ride(y[i], fed[size_t(i)]);
    }
}
} // namespace

HaldenKV30PowerSection::HaldenKV30PowerSection()
{
    p.setKnees(4.0f, 0.3f, -4.0f, -0.3f);
    q.setKnees(0.82f, 0.8f, -0.82f, -0.8f);
    r.setKnees(0.7f, 0.3f, -0.7f, -0.3f);
    s.setKnees(0.2f, 0.1f, -0.2f, -0.1f);
    t.setKnees(1.1f, 0.9f, -1.1f, -0.9f);
    sagLowpass.init();
}

void HaldenKV30PowerSection::activate()
{
    for (size_t k = 0; k < env.size(); ++k)
    {
        env[k].activate();
        env[k].setAttack(followerTimes[k].ms);
        env[k].setRelease(followerTimes[k].ms);
        env[k].setGainDb(followerTimes[k].gainDb);
    }
}

void HaldenKV30PowerSection::deactivate()
{
    for (TK::EnvelopeFollower& e : env)
        e.deactivate();
}

void HaldenKV30PowerSection::setSampleRate(float fs, float powerRate)
{
    env[0].setSampleRate(powerRate);
    env[1].setSampleRate(fs);
    env[2].setSampleRate(fs);
    env[3].setSampleRate(powerRate);
}

void HaldenKV30PowerSection::setMode(int m, float fs)
{
    active = m;
    if (fs <= 0.0f) return;
    if (m == watts40)
    {
        env[0].envelope = 0.0f;
        return;
    }
    float b[2], a[1];
    TK::designOnePoleLowpass(b, a, 1.0f, m == watts30 ? 300.0f : 150.0f, fs);
    sagLowpass.setCoefficients(b, a);
    for (size_t k = 1; k < env.size(); ++k)
        env[k].envelope = 0.0f;
}

void HaldenKV30PowerSection::clear()
{
    rate2x.clear();
    sagLast = {};
    for (TK::EnvelopeFollower& e : env)
        e.envelope = 0.0f;
}

void HaldenKV30PowerSection::process(float* samples, float* fast, int n, bool oversampled)
{
    const int code = oversampled ? 1 : 0;
    if (active == watts40)
    {
        rate2x.process(samples, fast, n, code, [this](float* x, int count) { process40(x, count); });
        applyBlockGain(samples, n, level40);
        return;
    }
    if (active == watts30) applyBlockGain(samples, n, drive30);
    sag(samples, n);
    rate2x.process(samples, fast, n, code, [this](float* x, int count) { clip(x, count); });
    if (active == watts30) applyBlockGain(samples, n, level30);
}

VANTOR_LATENCY_BOUND void HaldenKV30PowerSection::process40(float* x, int n)
{
    FollowerRun e1(env[0]);
    const TK::QuadraticKneeClipper &soft = p, &hard = q;
    const float gain = e1.gain;
    rideInChunks(
        x, n, e1,
        [&](auto h, auto& v)
        {
            v = soft.shapeLanes(h);
            return 0.1f * v + hard.shapeLanes(v);
        },
        [gain](auto y, auto e) { return (1.0f + e * gain) * y; });
    e1.keep(env[0]);
}

VANTOR_LATENCY_BOUND void HaldenKV30PowerSection::sag(float* x, int n)
{
    FollowerRun e2(env[1]), e3(env[2]);
    TK::DirectFirstOrderRun low(sagLowpass, sagLast);
    const auto ride = [&](float h, float l)
    {
        const float x1 = h - e2.step(l) * e2.gain;
        return x1 / (1.0f + e3.step(x1) * e3.gain);
    };
    for (int i = 0; i < n; ++i)
        x[i] = ride(x[i], low.tick(x[i]));
    low.keep(sagLast);
    e2.keep(env[1]);
    e3.keep(env[2]);
}

VANTOR_LATENCY_BOUND void HaldenKV30PowerSection::clip(float* x, int n)
{
    FollowerRun e4(env[3]);
    const TK::QuadraticKneeClipper &first = r, &second = s, &last = t;
    const float gain = e4.gain;
    rideInChunks(
        x, n, e4,
        [&](auto h, auto& k)
        {
            k = h - second.shapeLanes(h - first.shapeLanes(h));
            return last.shapeLanes(k);
        },
        [gain](auto y, auto e) { return y / (1.0f + e * gain); });
    e4.keep(env[3]);
}

} // namespace QN::ZRB::FX::VN3
