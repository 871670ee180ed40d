#include "dsp/effects/pitch/PitchFxKernel.h"

#include <cmath>
#include <iterator>

void PitchFxKernel::setMode(float value)
{
    constexpr float glideMs[] = {750.0f, 300.0f, 1.0f};
    const auto m = int(value);
    if (m < 0 || m > 2) return;
    engine->setCorrectionGlideMs(glideMs[m]);
    engine->setCorrectionStrength(1.0f);
}

void PitchFxKernel::applyScaleChoice(PitchEngine& engine, float value)
{
    const auto i = int(value);
    if (i >= 0 && i < int(std::size(scales))) engine.setScale(scales[i]);
}

void PitchFxKernel::setScale(float value)
{
    applyScaleChoice(*engine, value);
}

void PitchFxKernel::setKey(float value)
{
    const auto k = int(value);
    engine->setKey(k >= 1 && k <= 11 ? k : 0);
}
