#pragma once

#include <cmath>
#include <cstdint>

namespace QN::ZRB::TK
{

// Per-sample factor of a level that decays by 20 dB in `ms` milliseconds at fs: 0.1^(1000/(ms·fs)),
// 0 for a non-positive time (and for fs 0).
inline float timeConstantCoefficient(float ms, float fs)
{
    return ms > 0.0f ? std::pow(0.1f, 1000.0f / (ms * fs)) : 0.0f;
}

// Peak follower with separate attack and release times: the envelope moves towards |x| with the attack
// coefficient while rising and the release coefficient while falling. T is the type of the envelope,
// the coefficients and the arithmetic; samples are 32-bit floats.
template <typename T> struct EnvelopeFollowerT
{
    float fs = 0.0f;
    bool active = false;
    T envelope = T(0);
    float attackMs = 1.0f;
    float releaseMs = 250.0f;
    T attackCoefficient = T(0);
    T releaseCoefficient = T(0);
    T outputGain = T(1); // owners may write it directly

    void activate() { active = true; }
    void deactivate() { active = false; }

    void setSampleRate(float sampleRate)
    {
        fs = sampleRate;
        attackCoefficient = T(timeConstantCoefficient(attackMs, fs));
        releaseCoefficient = T(timeConstantCoefficient(releaseMs, fs));
    }
    void setAttack(float ms)
    {
        attackMs = ms;
        attackCoefficient = T(timeConstantCoefficient(ms, fs));
    }
    void setRelease(float ms)
    {
        releaseMs = ms;
        releaseCoefficient = T(timeConstantCoefficient(ms, fs));
    }
    // Output gain = 10^(dB/20).
    void setGainDb(float dB) { outputGain = T(std::pow(T(10), T(dB) / T(20))); }

    // One envelope step for the rectified input x.
    static T follow(T env, T x, T attack, T release)
    {
        const T k = env <= x ? attack : release;
        return x + k * (env - x);
    }

    // Steps the envelope over n samples without writing them; returns the last envelope·output gain.
    T followBlock(const float* in, int n)
    {
        const T attack = attackCoefficient, release = releaseCoefficient;
        T env = envelope;
        for (int i = 0; i < n; ++i)
            env = follow(env, T(std::fabs(in[i])), attack, release);
        envelope = env;
        return env * outputGain;
    }

    // out = envelope·output gain per sample; in may equal out. The envelope is kept in a local.
    void process(const float* in, float* out, int n)
    {
        const T attack = attackCoefficient, release = releaseCoefficient, gain = outputGain;
        T env = envelope;
        for (int i = 0; i < n; ++i)
        {
            env = follow(env, T(std::fabs(in[i])), attack, release);
            out[i] = float(env * gain);
        }
        envelope = env;
    }
};

using EnvelopeFollower = EnvelopeFollowerT<float>;
using EnvelopeFollowerD = EnvelopeFollowerT<double>;

extern template struct EnvelopeFollowerT<float>;
extern template struct EnvelopeFollowerT<double>;

} // namespace QN::ZRB::TK
