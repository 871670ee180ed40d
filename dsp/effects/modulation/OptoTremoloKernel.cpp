#include "dsp/effects/modulation/OptoTremoloKernel.h"

#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/units/NoteDuration.h"

#include <cmath>

using namespace QN::ZRB::TK;

namespace
{
constexpr double cycle = double(1u << 30);

// The measured points of the gain curve: a slow, then steep rise from the minimum, the peak at 0.78
// and a fast fall back to the minimum at the end of the cycle.
constexpr QN::ZRB::FX::VN3::CurveAnchor measured[] = {
    {0.00, 0.17183}, {0.05, 0.18173}, {0.10, 0.27493}, {0.15, 0.51462}, {0.20, 0.70801}, {0.25, 0.81896},
    {0.30, 0.88068}, {0.40, 0.94196}, {0.50, 0.96851}, {0.60, 0.98343}, {0.70, 0.99461}, {0.75, 0.99751},
    {0.78, 1.00000}, {0.80, 0.99727}, {0.85, 0.78795}, {0.90, 0.38055}, {0.95, 0.21042}, {1.00, 0.17183},
};
} // namespace

const std::array<float, OptoTremoloKernel::curveSize>& OptoTremoloKernel::gainCurve()
{
    static const std::array<float, curveSize> values = []
    {
        using namespace QN::ZRB::FX::VN3;
        return toFloatTable<curveSize>(monotoneCubic(measured, uniformGrid(0.0, 1.0, curveSize)));
    }();
    return values;
}

void OptoTremoloKernel::prepare()
{
    lfoTable.release();
    lfoTable.setTable(gainCurve().data(), curveSize, 0.0f, 1.0f, 0.0f, 0.0f);
    markPrepared();
}

void OptoTremoloKernel::release()
{
    lfoTable.release();
    markReleased();
}

void OptoTremoloKernel::setSampleRate(float hz)
{
    sampleRate = hz;
    updateIncrement();
}

void OptoTremoloKernel::setRate(float x)
{
    rate = 0.5f + 9.5f * std::pow(x, 3.3333333f);
    updateIncrement();
}

void OptoTremoloKernel::setBpmSync(float flag)
{
    bpmSync = flag != 0.0f;
    updateIncrement();
}

void OptoTremoloKernel::setTempoSync(int32_t index, float bpm)
{
    noteIndex = index;
    tempo = bpm;
    updateIncrement();
}

// One cycle per note while synced; a note of no length (a tempo that is not positive) or a rate not
// known yet stops the phase rather than dividing by zero.
void OptoTremoloKernel::updateIncrement()
{
    double f = rate;
    if (bpmSync)
    {
        const double seconds = noteDurationSecondsByIndex(noteIndex, tempo);
        f = seconds > 0.0 ? 1.0 / seconds : 0.0;
    }
    lfoIncrement = sampleRate > 0.0f && f < sampleRate ? int32_t(f * cycle / sampleRate) : 0;
}

void OptoTremoloKernel::process(const float* in, float* out, int n)
{
    const float scale = float(1.0 / cycle);
    const float dry = 1.0f - depth;
    uint32_t phase = lfoPhase;
    for (int i = 0; i < n; ++i)
    {
        phase = (phase + uint32_t(lfoIncrement)) & phaseMask;
        out[i] = in[i] * (dry + depth * lfoTable.lookup(float(phase) * scale));
    }
    lfoPhase = phase;
}
