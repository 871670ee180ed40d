/*
 * Passes each lifecycle call and shared setting to both delays through forBoth, so the two sides
 * cannot drift apart in anything but their note values.
 */
#include "dsp/effects/master/StereoTempoDelay.h"

using QN::ZRB::TK::TempoDelay;

void StereoTempoDelay::prepare()
{
    forBoth([](TempoDelay& d) { d.init(); });
    prepared = true;
}

void StereoTempoDelay::release()
{
    forBoth([](TempoDelay& d) { d.release(); });
    prepared = false;
}

void StereoTempoDelay::setSampleRate(float fs)
{
    forBoth([fs](TempoDelay& d) { d.setSampleRate(fs); });
}

void StereoTempoDelay::reset()
{
    forBoth([](TempoDelay& d) { d.clear(); });
}

void StereoTempoDelay::setSyncEnabled(bool on)
{
    forBoth([on](TempoDelay& d) { d.setSyncEnabled(on); });
}

void StereoTempoDelay::setFeedback(float x)
{
    forBoth([x](TempoDelay& d) { d.setFeedback(x); });
}

void StereoTempoDelay::setWetLevel(float x)
{
    forBoth([x](TempoDelay& d) { d.setWetLevel(x); });
}

void StereoTempoDelay::setDryLevel(float x)
{
    forBoth([x](TempoDelay& d) { d.setDryLevel(x); });
}

void StereoTempoDelay::process(const float* const* in, float* const* out, int n)
{
    // The left side is finished before the right one starts, so out[0] must not be the same buffer
    // as in[1]: the right delay would then read the left output.
    left.process(in[0], out[0], n);
    right.process(in[1], out[1], n);
}
