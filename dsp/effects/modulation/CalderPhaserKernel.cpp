/*
 * Runs each sample through four all-pass stages in a feedback loop and adds the input to their
 * output. A phase counter advances with each sample, but only every 64th sample is it turned into
 * a triangle value, then a table row, then new stage coefficients. The table depends on the sample
 * rate, so setSampleRate has to come before reset or process, which both read rows from it.
 */
#include "dsp/effects/modulation/CalderPhaserKernel.h"

#include "dsp/blocks/filters/Decibels.h"

#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
const float outputGain = dbToGain(-0.5f);
// The triangle over the phase 2p - 1: 0 at phase 0, 1 at phase 1/2, 0 at phase 1.
constexpr float triangle[] = {0.0f, 1.0f, 0.0f};
} // namespace

void CalderPhaserKernel::prepare()
{
    lfoTable.setTable(triangle, 3, -1.0f, 1.0f, 0.0f, 0.0f);
    for (FirstOrderSection& stage : stages)
        stage.init();
    markPrepared();
}

void CalderPhaserKernel::release()
{
    lfoTable.release();
    for (FirstOrderSection& stage : stages)
        stage.init();
    markReleased();
}

void CalderPhaserKernel::reset()
{
    lfo.restart();
    feedbackSample = 0.0f;
    lfoValue = 0.0f;
    updateCounter = 0;
    for (FirstOrderSection& stage : stages)
        stage.clearState();
    // The start row follows the current range settings. It stays in force for 63 samples, since
    // the counter first returns to 0 on the 64th.
    applyRow(rowOf(0.0f));
}

void CalderPhaserKernel::setSampleRate(float fs)
{
    sampleRate = fs;
    updateIncrement();
    // Row i: 27 kohm x (1 - i/99) - 2 kohm of the sweep plus 7180.02 ohm fixed, through 15 nF.
    coefficientTable.fill(
        [](int i) { return 1.5e-8f * (27000.0f * (1.0f - float(i) / 99.0f) - 2000.0f + 7180.02f); }, fs);
}

void CalderPhaserKernel::setFreqRange(float x)
{
    rangeBase = std::pow(x, 0.074f);
    rangeWidth = 0.15f + 0.7f * std::pow(1.0f - x, 2.2f);
}

void CalderPhaserKernel::setSpeed(float x)
{
    rate = 0.1f + 19.9f * x * x * x * x * x;
    updateIncrement();
}

void CalderPhaserKernel::updateIncrement()
{
    // The guard gives a standing LFO instead of a division by zero while there is no sample rate.
    lfoIncrement = sampleRate > 0.0f ? rate / sampleRate : 0.0f;
}

int CalderPhaserKernel::rowOf(float value) const
{
    // A weighted mean of value and rangeBase, so with both in 0..1 the row stays inside the table.
    // At range 0.5 the base is 0.95 and the width 0.302, which sweeps rows 65 to 95.
    return int(float(rowCount - 1) * (value * rangeWidth + rangeBase * (1.0f - rangeWidth)));
}

void CalderPhaserKernel::applyRow(int row)
{
    for (FirstOrderSection& stage : stages)
        coefficientTable.applyTo(row, stage);
}

void CalderPhaserKernel::process(const float* in, float* out, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const float phase = lfo.next(lfoIncrement);
        updateCounter = (updateCounter + 1) % updatePeriod;
        if (updateCounter == 0)
        {
            lfoValue = lfoTable.lookup(2.0f * phase - 1.0f);
            applyRow(rowOf(lfoValue));
        }
        const float x = in[i];
        float y = x + feedbackGain * feedbackSample;
        for (FirstOrderSection& stage : stages)
            y = stage.tick(y);
        // The feedback takes the sum before the output gain, so that gain does not alter the loop.
        feedbackSample = y + x;
        out[i] = outputGain * feedbackSample;
    }
}
