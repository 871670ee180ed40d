#include "dsp/amps/high-gain/kv30/HaldenKV30PowerSection.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/filters/FilterDesigners.h"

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

// One step of a follower on |x|; returns the new envelope.
[[gnu::always_inline]] inline float follow(TK::EnvelopeFollower& e, float x)
{
    e.envelope =
        TK::EnvelopeFollower::follow(e.envelope, std::fabs(x), e.attackCoefficient, e.releaseCoefficient);
    return e.envelope;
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
    sagLowpass.clearState();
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

void HaldenKV30PowerSection::process40(float* x, int n)
{
    TK::EnvelopeFollower& e1 = env[0];
    for (int i = 0; i < n; ++i)
    {
        const float v = p.shape(x[i]);
        const float e = follow(e1, v);
        x[i] = (1.0f + e * e1.outputGain) * (0.1f * v + q.shape(v));
    }
}

void HaldenKV30PowerSection::sag(float* x, int n)
{
    TK::EnvelopeFollower &e2 = env[1], &e3 = env[2];
    TK::FirstOrderSection low = sagLowpass;
    for (int i = 0; i < n; ++i)
    {
        const float l = low.tick(x[i]);
        const float x1 = x[i] - follow(e2, l) * e2.outputGain;
        x[i] = x1 / (1.0f + follow(e3, x1) * e3.outputGain);
    }
    sagLowpass.s[0] = low.s[0];
}

void HaldenKV30PowerSection::clip(float* x, int n)
{
    TK::EnvelopeFollower& e4 = env[3];
    for (int i = 0; i < n; ++i)
    {
        const float h = x[i];
        const float m = s.shape(h - r.shape(h));
        const float k = h - m;
        x[i] = t.shape(k) / (1.0f + follow(e4, k) * e4.outputGain);
    }
}

} // namespace QN::ZRB::FX::VN3
