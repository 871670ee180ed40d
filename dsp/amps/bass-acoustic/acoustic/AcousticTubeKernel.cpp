/*
 * Plays a block in one pass that works in place after the first gain: filters, a curve without
 * memory read from a table, then more filters. The curve's points are computed once and loaded by
 * buildTables(), so that has to come before processWhole(). designStages() fits the filters to the
 * sample rate, and clearState() empties them but leaves the table alone.
 */
#include "dsp/amps/bass-acoustic/acoustic/AcousticTubeKernel.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

namespace QN::ZRB::FX::VN3
{

namespace
{
constexpr int curvePoints = 1001;
constexpr float curveLow = -6.0f, curveHigh = 4.0f;
constexpr float slopeBelow = -0.0457763671875f, slopeAbove = -2.811431884765625f;

// The monotone cubic through the curve's known rows with its end slopes. The rows at ±0.01 lie on the
// line of slope -1/0.023405714 through the origin, so the blend is unity to float precision for small
// signals.
std::vector<float> buildTubeCurve()
{
    // The slope is derived from curveWeight so that both halves of the blend match near zero.
    // Further out they part: u = 1.5 gives 0.5 * (1.5 + 1.548) = 1.524, but u = 3 gives only
    // 2.557.
    constexpr double centreSlope = -1.0 / double(AcousticTubeKernel::curveWeight);
    const CurveAnchor rows[] = {{-6.0, 124.8601},       {-5.0, 124.61510},       {-3.5, 116.08930},
                                {-1.0, 41.172089},      {-0.01, -0.01 * centreSlope}, {0.0, 0.0},
                                {0.01, 0.01 * centreSlope}, {0.67, -29.125290},  {1.5, -66.136963},
                                {3.0, -90.350319},      {4.0, -93.480904}};
    const std::vector<double> values =
        monotoneCubic(rows, uniformGrid(curveLow, curveHigh, curvePoints), slopeBelow, slopeAbove);
    return {values.begin(), values.end()};
}
} // namespace

const std::vector<float>& AcousticTubeKernel::tubeCurvePoints()
{
    static const std::vector<float> points = buildTubeCurve();
    return points;
}

void AcousticTubeKernel::buildTables()
{
    tubeCurve.release();
    tubeCurve.setTable(tubeCurvePoints().data(), curvePoints, curveLow, curveHigh, slopeBelow, slopeAbove);
    prepareParts();
}

void AcousticTubeKernel::freeTables()
{
    tubeCurve.release();
    releaseParts();
}

void AcousticTubeKernel::designStages()
{
    designParts(sampleRate());
    TK::designOnePoleHighpass(dcFilter.b, dcFilter.a, 1.0f, 20.0f, sampleRate());
}

void AcousticTubeKernel::clearState()
{
    clearParts();
    dcFilter.clearState();
}

void AcousticTubeKernel::processWhole(const float* in, float* out, int n)
{
    applyBlockGain(in, out, n, gain);
    applyLowCut(out, n);
    tone.processTone(out, n);
    for (int i = 0; i < n; ++i)
        out[i] = tubeStage(out[i]);
    // The curve is asymmetrical, so even a symmetrical wave leaves it with an offset, which is
    // taken out here before the presence and the volume.
    dcFilter.process(out, out, n);
    tone.processPresence(out, n);
    applyBlockGain(out, n, volume);
    slots.process(out, n);
}

} // namespace QN::ZRB::FX::VN3
