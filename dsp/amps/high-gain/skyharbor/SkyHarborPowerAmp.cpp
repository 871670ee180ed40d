#include "dsp/amps/high-gain/skyharbor/SkyHarborPowerAmp.h"

#include "dsp/amps/high-gain/skyharbor/SkyHarborSections.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionsInSeries.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float outputHighpassRadians = 94.24778f; // 15 Hz

// The middle curve's output: a hyperbolic tangent through 0 on each side, reaching the stated value at
// that end of the drive range, so the small-signal gain is 1.31 times the end value over the end drive.
std::vector<CurveAnchor> middleOutputShape(const SkyHarborPowerAmp::TableNumbers& t)
{
    constexpr int steps = 32;
    const double bend = std::tanh(1.0);
    std::vector<CurveAnchor> shape;
    for (int k = 0; k <= steps; ++k)
    {
        const double x = t.driveLo + (double(t.driveHi) - t.driveLo) * k / steps;
        const double end = x < 0.0 ? t.driveLo : t.driveHi;
        const double atEnd = x < 0.0 ? t.outputAtLo : t.outputAtHi;
        shape.push_back({x, atEnd * std::tanh(x / end) / bend});
    }
    return shape;
}

PowerTubeCurves stageCurves(const SkyHarborPowerAmp::TableNumbers& t)
{
    const std::vector<CurveAnchor> shape = middleOutputShape(t);
    const PowerTubeCharacteristic tube{.driveLo = t.driveLo,
                                       .driveHi = t.driveHi,
                                       .output = {t.outputAtLo, 0.0f, 0.0f, 0.0f, t.outputAtHi},
                                       .restCurrent1 = t.restCurrent1,
                                       .restCurrent2 = t.restCurrent2,
                                       .axis1 = t.axis1,
                                       .axis2 = t.axis2,
                                       .outputShape = shape};
    return fitPowerTubeCurves(tube, t.points);
}
} // namespace

SkyHarborPowerAmp::SkyHarborPowerAmp(const Numbers& numbers)
    : numbers(numbers), supplyNumbers(numbers.supply), power(supplyNumbers)
{
    presence.init();
    outputHighpass.init();
}

void SkyHarborPowerAmp::prepare()
{
    const TableNumbers& t = numbers.table;
    const PowerTubeCurves curves = stageCurves(t);
    const float* out[3][SolvedNonlinearityTable::curveCount];
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < SolvedNonlinearityTable::curveCount; ++c)
            out[o][c] = curves.curve(o, c);
    table.build(t.points, out[0], out[1], out[2], t.axis1.data(), t.axis2.data(), t.driveLo, t.driveHi);
    power.allocate();
    power.diodeTable().allocateUniform(2001, numbers.diodeLo, numbers.diodeHi);
    TK::fillHalfVoltageDiodeCurve(power.diodeTable(), 0.0f, 0.0f);
}

void SkyHarborPowerAmp::release()
{
    table.release();
    power.release();
}

void SkyHarborPowerAmp::design(float fs, float stageRate)
{
    SkyHarborSections::highpass(outputHighpass, outputHighpassRadians, fs);
    power.setRestState(restState());
    power.design(stageRate);
}

// H(s) = (1 + c/(q w) s + s^2/w^2) / (1 + 1/(c q w) s + s^2/w^2), c = 10^(dB/40): a peak of dB at w.
void SkyHarborPowerAmp::designPresence(float p, float fs)
{
    const PresenceLaw& law = numbers.presence;
    const float w = 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(law.baseHz + law.hzPerUnit * p, fs);
    const float c = std::pow(10.0f, law.peakDb * std::pow(p, law.peakPower) / 40.0f);
    const float q = law.q0 + law.qPerUnit * p;
    const float s2 = 1.0f / (w * w);
    TK::bilinearSecondOrder(presence.b, presence.a, 1.0f, c / (q * w), s2, 1.0f, 1.0f / (c * q * w), s2, fs);
}

void SkyHarborPowerAmp::setSupplyVoltage(float volts)
{
    supplyNumbers.supplyVoltage = volts;
    power.setRestState(restState());
}

DiodeSupplyPowerStage::RestState SkyHarborPowerAmp::restState() const
{
    return {.x = numbers.restState,
            .ip = {supplyNumbers.supplyVoltage, numbers.restCurrents[0], numbers.restCurrents[1]},
            .yp = 0.0f};
}

void SkyHarborPowerAmp::clear()
{
    presence.clearState();
    outputHighpass.clearState();
    stageRate.clear();
    restartSupply();
}

void SkyHarborPowerAmp::restartSupply()
{
    power.setRestState(restState());
    power.loadRestState();
}

void SkyHarborPowerAmp::process(const float* in, float* out, int n, bool oversampled, float* work)
{
    TK::GainStep input{inputGain}, level{outputGain};
    TK::processInSeries(in, out, n, input, presence);
    stageRate.process(out, work, n, oversampled ? 1 : 0,
                      [this](float* s, int count) { power.process(table, {}, s, count); });
    TK::processInSeries(out, out, n, outputHighpass, level);
}

} // namespace QN::ZRB::FX::VN3
