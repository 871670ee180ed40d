#include "dsp/amps/framework/SolvedSupplyStage.h"

#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/blocks/filters/DiodeCurrent.h"

#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int diodePoints = 2001;

// Each side of zero is scaled by its own end, so the curve passes through 0 and meets outputAtLo
// and outputAtHi exactly, even when they differ in size. With drives from -2 to 2 and outputAtHi
// 10, k = 24 gives x = 1 and 10 tanh(0.5) / tanh(1), about 6.07.
std::vector<CurveAnchor> tanhShape(const SolvedSupplyStage::TableNumbers& t)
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

PowerTubeCurves stageCurves(const SolvedSupplyStage::TableNumbers& t)
{
    // The characteristic only views these anchors through a span, so the vector needs a name and
    // must live until the fit returns.
    const std::vector<CurveAnchor> fitted = t.middleShape.empty() ? tanhShape(t) : std::vector<CurveAnchor>{};
    const PowerTubeCharacteristic tube{
        .driveLo = t.driveLo,
        .driveHi = t.driveHi,
        .output = {t.outputAtLo, 0.0f, 0.0f, 0.0f, t.outputAtHi},
        .restCurrent1 = t.restCurrent1,
        .restCurrent2 = t.restCurrent2,
        .axis1 = t.axis1,
        .axis2 = t.axis2,
        .outputShape = t.middleShape.empty() ? std::span<const CurveAnchor>(fitted) : t.middleShape,
        .currentRise = t.currentRise};
    return fitPowerTubeCurves(tube, t.points);
}
} // namespace

// supplyNumbers is a copy that setSupplyVoltage may change, while numbers keeps the voltage given
// here.
SolvedSupplyStage::SolvedSupplyStage(const Numbers& numbers)
    : numbers(numbers), supplyNumbers(numbers.supply), power(supplyNumbers)
{
}

void SolvedSupplyStage::prepare()
{
    buildTable(solved, numbers.table);
    if (numbers.secondTable) buildTable(solvedSecond, *numbers.secondTable);
    power.allocate();
    power.diodeTable().allocateUniform(diodePoints, numbers.diodeLo, numbers.diodeHi);
    if (numbers.supplyDiodes == 3)
        TK::fillThirdVoltageDiodeCurve(power.diodeTable(), 0.0f, 0.0f);
    else
        TK::fillHalfVoltageDiodeCurve(power.diodeTable(), 0.0f, 0.0f);
}

void SolvedSupplyStage::buildTable(SolvedNonlinearityTable& into, const TableNumbers& t)
{
    // The pointers collected below point into curves, which has to outlive build; build copies the
    // values.
    const PowerTubeCurves curves = stageCurves(t);
    const float* out[3][SolvedNonlinearityTable::curveCount];
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < SolvedNonlinearityTable::curveCount; ++c)
            out[o][c] = curves.curve(o, c);
    into.build(t.points, out[0], out[1], out[2], t.axis1.data(), t.axis2.data(), t.driveLo, t.driveHi);
}

// Samples output 0 at the middle breakpoint of both axes, where both fractions are 0 and curve 4
// is read alone. Asking for the second table requires numbers.secondTable, which is dereferenced
// unchecked.
void SolvedSupplyStage::loadMiddleCurve(TK::TransferCurveTable& curve, bool second) const
{
    const TableNumbers& t = second ? *numbers.secondTable : numbers.table;
    std::vector<float> middle(size_t(t.points));
    float o[3];
    for (int i = 0; i < t.points; ++i)
    {
        table(second).lookup(t.driveLo + (t.driveHi - t.driveLo) * float(i) / float(t.points - 1), t.axis1[1],
                             t.axis2[1], o);
        middle[size_t(i)] = o[0];
    }
    curve.release();
    curve.setTable(middle.data(), t.points, t.driveLo, t.driveHi, 0.0f, 0.0f);
}

void SolvedSupplyStage::release()
{
    solved.release();
    solvedSecond.release();
    power.release();
}

void SolvedSupplyStage::design(float stageRate)
{
    power.setRestState(restState());
    power.design(stageRate);
}

void SolvedSupplyStage::setSupplyVoltage(float volts)
{
    supplyNumbers.supplyVoltage = volts;
    power.setRestState(restState());
}

// Put together afresh on each call, so a voltage set later reaches the next design or restart.
DiodeSupplyPowerStage::RestState SolvedSupplyStage::restState() const
{
    return {.x = numbers.restState,
            .ip = {supplyNumbers.supplyVoltage, numbers.restDraws[0], numbers.restDraws[1]},
            .yp = numbers.restDiodeCurrent};
}

void SolvedSupplyStage::restart()
{
    power.setRestState(restState());
    power.loadRestState();
}

void SolvedSupplyStage::process(float* samples, float* work, int n, bool oversampled,
                                const TK::TransferCurveTable* standIn, bool second)
{
    const SolvedNonlinearityTable& read = second ? solvedSecond : solved;
    rate.process(samples, work, n, oversampled ? 1 : 0,
                 [&](float* s, int count)
                 {
                     if (standIn)
                         standIn->process(s, s, count);
                     else
                         power.process(read, {}, s, count);
                 });
}

} // namespace QN::ZRB::FX::VN3
