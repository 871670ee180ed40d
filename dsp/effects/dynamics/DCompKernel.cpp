#include "dsp/effects/dynamics/DCompKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;
using QN::ZRB::FX::VN3::CurveAnchor;

namespace
{
constexpr double nodeLow = -18e-6, nodeHigh = 999e-6;

// The circuit's telling node voltages (amplifier current in A: V).
constexpr CurveAnchor sideNodeRows[] = {
    {-18e-6, 9.0}, {0.0, 6.8647}, {82e-6, 4.8455}, {482e-6, 6.7760}, {999e-6, 9.2833}};
constexpr CurveAnchor outputNodeRows[] = {
    {-18e-6, 9.8e-8}, {0.0, 2.1422}, {82e-6, 4.8180}, {482e-6, 6.7676}, {999e-6, 9.2775}};
constexpr float sideNodeSlopeAbove = 4851.0f, outputNodeSlopeAbove = 4854.0f;

// The junction's current (V: A) and resistance (V: ohm).
constexpr CurveAnchor junctionCurrentRows[] = {
    {-1.0, -0.28198}, {0.0, -2.3e-12}, {0.5, 1.08e-8}, {0.8, 3.5211e-3}, {1.0, 1.18861e-2}};
constexpr CurveAnchor junctionResistanceRows[] = {{-1.0, 7.248e11}, {0.0, 7.451e11}, {0.3, 7.523e9},
                                                  {0.5, 3.1998e6},  {0.8, 108.151},  {1.0, 128.823}};
// The current spans eleven decades: it is interpolated as asinh(i / 1 pA), linear around zero and
// logarithmic in the steep parts.
constexpr double currentScale = 1e-12;

std::vector<float> toFloats(const std::vector<double>& values)
{
    return std::vector<float>(values.begin(), values.end());
}

// A node table through its rows, flat below and continuing with `slopeAbove` above, as its end slopes.
void buildNodeCurve(TransferCurveTable& curve, const CurveAnchor (&rows)[5], float slopeAbove)
{
    const auto grid = QN::ZRB::FX::VN3::uniformGrid(nodeLow, nodeHigh, DCompKernel::nodeTableSize);
    const auto values = toFloats(QN::ZRB::FX::VN3::monotoneCubic(rows, grid, 0.0, slopeAbove));
    curve.setTable(values.data(), DCompKernel::nodeTableSize, float(nodeLow), float(nodeHigh), 0.0f,
                   slopeAbove);
}

void buildJunction(BreakpointTable& junction)
{
    std::vector<CurveAnchor> scaled;
    for (const CurveAnchor& row : junctionCurrentRows)
        scaled.push_back({row.x, std::asinh(row.y / currentScale)});
    auto values = QN::ZRB::FX::VN3::monotoneCubic(
        scaled, QN::ZRB::FX::VN3::uniformGrid(-1.0, 1.0, DCompKernel::junctionTableSize));
    for (double& v : values)
        v = currentScale * std::sinh(v);
    const auto currents = toFloats(values);
    junction.setUniformValues(currents.data(), DCompKernel::junctionTableSize, -1.0f, 1.0f, 0.0f, 0.0f);
}

// One detector branch: the capacitor follows the node voltage at 100 rad/s and the junction at the port
// sees the difference; the port current charges the capacitor through 1e8.
void setBranch(StateSpaceFilter1fSinglePort& branch, BreakpointTable& junction, float fs)
{
    branch.A[0] = -100.0f;
    branch.Bu[0] = 100.0f;
    branch.Bi[0] = 1e8f;
    branch.Cp[0] = -1.0f;
    branch.Du[0] = 1.0f;
    branch.E[0] = 0.0f;
    if (branch.discretize(fs)) junction.applySeriesResistance(branch.R[0]);
}
} // namespace

void DCompKernel::prepare()
{
    restEnvelope();
    std::vector<float> tanhValues(999);
    for (size_t i = 0; i < tanhValues.size(); ++i)
        tanhValues[i] = std::tanh(-10.0f + 20.0f * float(i) / 998.0f);
    inputCurve.setTable(tanhValues.data(), 999, -10.0f, 10.0f, 0.0f, 0.0f);
    buildNodeCurve(sideNodeCurve, sideNodeRows, sideNodeSlopeAbove);
    buildNodeCurve(outputNodeCurve, outputNodeRows, outputNodeSlopeAbove);
    branch1.allocate();
    branch2.allocate();
    buildJunction(branch1Junction);
    buildJunction(branch2Junction);
    const auto resistances = toFloats(QN::ZRB::FX::VN3::monotoneCubicOfLog(
        junctionResistanceRows, QN::ZRB::FX::VN3::uniformGrid(-1.0, 1.0, junctionTableSize)));
    junctionResistance.setTable(resistances.data(), junctionTableSize, -1.0f, 1.0f, 1.627e10f, 101.06575f);
    markPrepared();
}

void DCompKernel::release()
{
    for (TransferCurveTable* table : {&inputCurve, &sideNodeCurve, &outputNodeCurve, &junctionResistance})
        table->release();
    branch1Junction.release();
    branch2Junction.release();
    branch1.release();
    branch2.release();
    markReleased();
}

void DCompKernel::restBranches()
{
    branch1.resetState();
    branch2.resetState();
    branch1.x[0] = 6.864f;
    branch2.x[0] = 2.142f;
}

void DCompKernel::restEnvelope()
{
    biasCurrent = 1.1521419e-5f;
    envelopeVoltage = 8.992607f;
}

void DCompKernel::reset()
{
    outputFilter.clearState();
    restBranches();
    restEnvelope();
}

void DCompKernel::setSampleRate(float fs)
{
    setSampleRateValue(fs);
    designOutputFilter();
    setBranch(branch1, branch1Junction, fs);
    setBranch(branch2, branch2Junction, fs);
    restBranches();
}

void DCompKernel::setOutput(float x)
{
    if (storeIfChanged(outputLevel, x)) designOutputFilter();
}

void DCompKernel::designOutputFilter()
{
    if (sampleRate > 0.0f)
        designOnePoleHighpass(outputFilter.b, outputFilter.a, outputLevel, 50.0f, sampleRate);
}

void DCompKernel::process(const float* in, float* out, int n)
{
    const float a = 27000.0f + 500000.0f * (1.0f - sensitivity);
    const float b = 1.0f / (0.003f * a), c = -0.6666667f - b, perOhm = 1.0f / a;
    const float twoRate = 2.0f * sampleRate, charge = 0.6666667f * 18.0f + 2.4f * b;
    const float rest = outputNodeCurve.lookup(0.0f);
    // Each junction is read by a walk from the cell of its last read: the same values as a search.
    int32_t cell1 = junctionCells[0], cell2 = junctionCells[1];
    const auto junction1 = [this, &cell1](float w) { return branch1Junction.lookupNear(w, cell1); };
    const auto junction2 = [this, &cell2](float w) { return branch2Junction.lookupNear(w, cell2); };
    float envelope = envelopeVoltage, bias = biasCurrent;
    for (int i = 0; i < n; ++i)
    {
        const float current = inputCurve.lookup(in[i] * -1.9230769f) * -bias;
        const float o = outputNodeCurve.lookup(current);
        branch1.step(sideNodeCurve.lookup(current), junction1);
        branch2.step(o, junction2);
        const float r1 = junctionResistance.lookup(branch1.v[0]),
                    r2 = junctionResistance.lookup(branch2.v[0]);
        // k = c - 1/(Rp·10 uF) with Rp the junctions in parallel; one division for each of the two terms.
        const float k = c - (r1 + r2) / (r1 * r2 * 1e-5f);
        const float step = 1.0f / (twoRate - k);
        envelope = (twoRate + k) * step * envelope + charge * step;
        bias = std::max((envelope - 1.2f) * perOhm, 0.0f);
        out[i] = o - rest;
    }
    envelopeVoltage = envelope;
    biasCurrent = bias;
    junctionCells[0] = cell1;
    junctionCells[1] = cell2;
    outputFilter.process(out, out, n);
}
