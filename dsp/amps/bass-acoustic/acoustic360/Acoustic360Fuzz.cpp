#include "dsp/amps/bass-acoustic/acoustic360/Acoustic360Fuzz.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(30.724136f);
constexpr float networkTrim = 0.002328473f;
const float sideGain = TK::dbToGain(-2.2758613f);
const float outputTrim = TK::dbToGain(-28.44828f);
// The share of the capacitor's voltage the junction's output loses, and its offset.
const float couplingGain = TK::dbToGain(-0.23563236f);
constexpr float junctionOffset = -0.00071269280f;
constexpr float couplingCapacitance = 1e-6f;
constexpr float seriesResistance = 106.72414f;

// The first transistor: inverting, -429 per volt at rest, cut off (flat) from about -0.2 V down and
// saturated a little above 0.01 V.
constexpr CurveAnchor firstPoints[] = {{-0.25, 15.49744},    {-0.1, 15.05139},   {-0.05, 12.53793},
                                       {-0.025, 8.344937},   {-0.01, 3.915268},  {0, 0},
                                       {0.01, -3.343736},    {0.02, -3.379407},  {0.05, -3.398592}};
// The second transistor: inverting around 0.281828 V, -379 per volt there.
constexpr CurveAnchor secondPoints[] = {{0.031827986, 11.06787}, {0.181828, 10.82525}, {0.231828, 9.309855},
                                        {0.256828, 6.546555},    {0.271828, 3.26614},  {0.281828, 0},
                                        {0.291828, -4.38954},    {0.301828, -5.690067}, {0.331828, -5.718809}};
constexpr size_t restAnchor = 5;
// The junction's current in amperes against its voltage: a small leakage below, zero at 0.281728 V,
// then rising about a decade in 60 mV.
constexpr CurveAnchor junctionPoints[] = {{0.031828, -1.675378e-05}, {0.25, -1.048894e-05}, {0.281728, 0},
                                          {0.3, 1.542279e-05},       {0.32, 5.984105e-05},  {0.34, 1.538013e-04},
                                          {0.36, 3.524324e-04},      {0.381828, 8.232912e-04}};

// The input network's response in ascending powers of s: an inverting gain of about +39 dB above 500 Hz,
// +23 dB at 10 Hz.
constexpr double inputNumerator[8] = {3.915849355961e18,      -5.1484802363278e22,   -1.5936436500209e21,
                                      -4.7130730617526e18,    -5.340076309795442e15, -2.0788688024963933e12,
                                      -1.837039246318507e8,   1};
constexpr double inputDenominator[8] = {5.4133639251833e23,     6.0377890982398e21,   6.1017894285069e19,
                                        1.2101242151402947e17,  8.470466519804803e13, 2.4147323266553e10,
                                        2116996.718183076,      1};

float compensationAt(float attack)
{
    return TK::dbToGain(6.0f * (1.0f - 2.0f * std::fabs(attack - 0.5f)));
}
} // namespace

const StoredCurve Acoustic360Fuzz::firstCurve{3001, -0.25f, 0.05f, 0.0f, 0.0f, firstPoints};
const StoredCurve Acoustic360Fuzz::secondCurve{3001, 0.031827986f, 0.331828f, 0.0f, 0.0f, secondPoints};
const StoredCurve Acoustic360Fuzz::junctionCurrent{3501, 0.031828f, 0.381828f, 0.0f, 0.031227f, junctionPoints};

Acoustic360Fuzz::Acoustic360Fuzz() : compensation(compensationAt(attack))
{
    inputNetwork.init();
    cleanFilter.init();
    fuzzFilter.init();
    junction.setOutputRow({.state = {-couplingGain}, .input = {1.0f}, .current = 0.0f});
    junction.setRestState({.x = {restCharge}});
}

void Acoustic360Fuzz::prepare()
{
    loadStoredCurve(curve1.table, firstCurve, restAnchor, -429.0);
    loadStoredCurve(curve2.table, secondCurve, restAnchor, -379.0);
    junction.allocate();
    const StoredCurve& j = junctionCurrent;
    const std::vector<double> current =
        monotoneCubic(j.anchors, uniformGrid(j.xMin, j.xMax, j.count), j.slopeBelow, j.slopeAbove);
    const std::vector<float> values(current.begin(), current.end());
    junction.portTable().setUniformValues(values.data(), j.count, j.xMin, j.xMax, j.slopeBelow, j.slopeAbove);
    ready = true;
    if (rate > 0.0f) designJunction();
}

void Acoustic360Fuzz::release()
{
    curve1.table.release();
    curve2.table.release();
    junction.release();
    side.init();
    ready = false;
}

void Acoustic360Fuzz::reset()
{
    inputNetwork.clearState();
    cleanFilter.clearState();
    fuzzFilter.clearState();
    clearOversampling();
    junction.reset();
}

void Acoustic360Fuzz::clearOversampling()
{
    curve1.clear();
    curve2.clear();
}

void Acoustic360Fuzz::setSampleRate(float fs)
{
    rate = fs;
    designInputNetwork();
    designAttackFilters();
    if (ready) designJunction();
}

void Acoustic360Fuzz::setMaxBlockSize(int n)
{
    TK::allocateSampleBuffer(side, n);
}

void Acoustic360Fuzz::setGain(float x)
{
    if (x == level) return;
    level = x;
    compensation = compensationAt(attack);
}

void Acoustic360Fuzz::setAttack(float x)
{
    if (x == attack) return;
    attack = x;
    compensation = compensationAt(x);
    designAttackFilters();
}

void Acoustic360Fuzz::designInputNetwork()
{
    TK::bilinearSeventhOrderD(inputNetwork, inputNumerator, inputDenominator, rate);
}

// Both filters share one denominator in Attack; the clean one has a zero at DC, the fuzz one too.
void Acoustic360Fuzz::designAttackFilters()
{
    if (rate <= 0.0f) return;
    const float a = attack, a2 = a * a;
    const float d0 = 182724.4395f - 89395.51835f * a;
    const float d1 = 247.8408588f - 51.86427493f * a - 44.69775917f * a2;
    const float d2 = 0.0759876248f + 0.03807593479f * a - 0.04855876336f * a2;
    const float d3 = 5.997583796e-6f + 5.472721672e-6f * a - 5.4890681e-6f * a2;
    constexpr float clean = 0.0045204563f, fuzz = 0.00011205562f;
    float b[4], den[3];
    TK::bilinearThirdOrder(b, den, 0.0f, clean * (2915.70657f - 2792.822386f * a),
                           clean * (3.16080744f - 3.034067117f * a), clean * (0.0003527770121f - 0.0003429700403f * a),
                           d0, d1, d2, d3, rate);
    cleanFilter.setCoefficients(b, den);
    TK::bilinearThirdOrder(b, den, 0.0f, 1.5772684f, fuzz * (4.722616093f + 7.037881983f * a),
                           fuzz * (7.104410122e-5f + 0.002250207165f * a), d0, d1, d2, d3, rate);
    fuzzFilter.setCoefficients(b, den);
}

// The capacitor's voltage x follows the junction's current, x' = i / C; the junction sees the input less
// x less the series resistor's drop. Discretising shears the current table from its stored voltages.
void Acoustic360Fuzz::designJunction()
{
    NonlinearPortStage<1>::Network network;
    network.c = {1.0f / couplingCapacitance};
    network.d = {-1.0f};
    network.e = {1.0f};
    network.f = -seriesResistance;
    junction.design(network, rate);
}

float Acoustic360Fuzz::idleJunctionOutput() const
{
    NonlinearPortStage<1>::RestState rest;
    rest.x = {junction.state(0)};
    return junction.outputAt(rest) + junctionOffset;
}

void Acoustic360Fuzz::runJunction(const float* e, float* out, int n)
{
    auto st = junction.stepper();
    for (int k = 0; k < n; ++k)
        out[k] = st.step(e[k]) + junctionOffset;
    junction.keep(st);
}

void Acoustic360Fuzz::process(const float* in, float* out, int n, bool oversampled)
{
    float* sideSignal = side.data.get();
    applyBlockGain(in, out, n, inputGain);
    inputNetwork.process(out, out, n);
    applyBlockGain(out, n, networkTrim);
    curve1.processFourAtOnce(out, n, oversampled);
    applyBlockGain(out, sideSignal, n, sideGain);
    runJunction(sideSignal, out, n);
    curve2.processFourAtOnce(out, n, oversampled);
    cleanFilter.process(sideSignal, sideSignal, n);
    fuzzFilter.process(out, out, n);
    TK::addTo(out, sideSignal, n);
    applyBlockGain(out, n, level * compensation * outputTrim);
}

} // namespace QN::ZRB::FX::VN3
