#include "dsp/amps/bass-acoustic/gw150/FetLimiter.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Falling steeply just above the pinch-off, levelling out at 8 kilohms.
constexpr CurveAnchor resistancePoints[] = {{1.7, 1.7e6}, {1.75, 1.337e6}, {1.8, 1.006e6}, {2, 2.3e5},
                                            {2.5, 6.8e4}, {3, 3.8e4},      {4, 2.0e4},     {5, 1.35e4},
                                            {6, 9900},    {7, 8100},       {7.4, 8000}};
} // namespace

const StoredCurve FetLimiter::channelResistance{115, 1.7f, 7.4f, -7262635.5f, -39.0625f, resistancePoints};

void FetLimiter::prepare()
{
    loadStoredCurve(curve, channelResistance);
    envelope.activate();
    lastResistance = curve.lookup(bias);
}

void FetLimiter::release()
{
    curve.release();
    envelope.deactivate();
}

void FetLimiter::setTimes(float attackMs, float releaseMs)
{
    envelope.setAttack(attackMs);
    envelope.setRelease(releaseMs);
}

// Before the curve is built there is no resting resistance to return to yet.
void FetLimiter::reset()
{
    envelope.envelope = 0.0f;
    if (curve.table) lastResistance = curve.lookup(bias);
}

// The divider is scaled so that the resting resistance passes the signal at unity.
void FetLimiter::process(float* samples, int n)
{
    const float rest = curve.lookup(bias);
    const float series = seriesResistance * seriesScale;
    const float makeup = (series + rest) / rest;
    const float attack = envelope.attackCoefficient, fall = envelope.releaseCoefficient;
    const float follower = envelope.outputGain, sense = drive * driveGain;
    float env = envelope.envelope, r = lastResistance;
    for (int i = 0; i < n; ++i)
    {
        const float x = samples[i];
        env = TK::EnvelopeFollower::follow(env, std::fabs(sense * x), attack, fall);
        r = curve.lookup(env * follower + bias);
        samples[i] = makeup * x * r / (series + r);
    }
    envelope.envelope = env;
    lastResistance = r;
}

} // namespace QN::ZRB::FX::VN3
