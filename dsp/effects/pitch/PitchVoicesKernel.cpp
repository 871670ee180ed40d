#include "dsp/effects/pitch/PitchVoicesKernel.h"

void PitchVoicesKernel::process(const float* const* in, float* const* out, int n)
{
    if (numInputChannels != 1) return;
    if (numOutputChannels == 1)
        engine->processMono(slot, type, in[0], out[0], n);
    else if (numOutputChannels == 2)
        engine->processStereo(slot, type, in[0], out, n);
}

void PitchVoicesKernel::setVolume(float x)
{
    for (int v = 0; v < 3; ++v)
        engine->setVoiceLevel(v, x);
}

void PitchVoicesKernel::setPan(float x)
{
    for (int v = 0; v < 3; ++v)
        engine->setVoicePan(v, x);
}

void PitchVoicesKernel::setDelay(float ms)
{
    for (int v = 0; v < 3; ++v)
        engine->setVoiceDelayMs(v, ms);
}

void PitchVoicesKernel::setMode(float value)
{
    const auto m = int(value);
    if (m < 0 || m > 3) return;
    for (int v = 0; v < 3; ++v)
        engine->setVoiceEnabled(v, m == 0 || m == v + 1);
}

void PitchVoicesKernel::setKey(float value)
{
    const auto k = int(value);
    if (k >= 0 && k <= 11) engine->setKey(k);
}

void PitchVoicesKernel::setScale(float value)
{
    PitchFxKernel::applyScaleChoice(*engine, value);
}
