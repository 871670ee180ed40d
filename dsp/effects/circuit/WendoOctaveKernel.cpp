#include "dsp/effects/circuit/WendoOctaveKernel.h"

#include "dsp/amps/framework/MonotoneCurve.h"
#include "dsp/blocks/units/NonFinite.h"

#include <cmath>
#include <span>
#include <vector>

using namespace QN::ZRB::TK;
using QN::ZRB::FX::VN3::CurveAnchor;

namespace
{
constexpr double supply = 9.0;
constexpr double leakage = 4.3e-7; // the tone transistor's base leakage current, amperes

// A measured element curve: uniform samples over [lo, hi] through its telling values (a shape-preserving
// cubic), straight beyond both ends.
struct ElementCurve
{
    int points;
    double lo, hi;
    float slopeBelow, slopeAbove;
    std::span<const CurveAnchor> anchors;
    bool odd = false; // the anchors give x >= 0; the curve is mirrored through the origin
};

void build(TransferCurveTable& table, const ElementCurve& curve)
{
    std::vector<CurveAnchor> anchors;
    if (curve.odd)
        for (auto it = curve.anchors.rbegin(); it != curve.anchors.rend(); ++it)
            if (it->x > 0.0) anchors.push_back({-it->x, -it->y});
    anchors.insert(anchors.end(), curve.anchors.begin(), curve.anchors.end());
    const auto xs = QN::ZRB::FX::VN3::uniformGrid(curve.lo, curve.hi, curve.points);
    const auto ys = QN::ZRB::FX::VN3::monotoneCubic(anchors, xs);
    std::vector<float> values(ys.begin(), ys.end());
    table.release();
    table.setTable(values.data(), curve.points, float(curve.lo), float(curve.hi), curve.slopeBelow,
                   curve.slopeAbove);
}

// A germanium-like diode with a large reverse leakage current.
constexpr CurveAnchor diodeAnchors[] = {{-1, -2.6000009e-6}, {-0.2, -2.5792849e-6}, {0, 5.5e-20},
                                        {0.1, 2.6413460e-5}, {0.2, 3.0842191e-4},   {0.4, 9.3845930e-3},
                                        {0.6, 0.032288119},  {1, 0.087481007}};
// The splitter transistor's third current.
constexpr CurveAnchor i2Anchors[] = {
    {0, -2.5562250e-10}, {0.5, 1.0248080e-8}, {0.7, 2.7425401e-7}, {0.9, 7.6498298e-5}, {1, 1.6495460e-4}};
// The splitter transistor's collector-side and emitter-side currents, with Octave-Up off and on.
constexpr CurveAnchor i0OffAnchors[] = {{0.4, 9.981954e-4},   {0.62, 1.0179901e-3}, {0.664, 1.0260770e-3},
                                        {0.708, 7.486845e-4}, {0.752, 3.758375e-4}, {0.796, 7.795455e-6},
                                        {0.84, 6.457724e-10}};
constexpr CurveAnchor i1OffAnchors[] = {{0.4, -1.0769690e-3},
                                        {0.62, -1.0517330e-3},
                                        {0.708, -7.455962e-4},
                                        {0.796, -7.775383e-6},
                                        {0.84, -3.758124e-10}};
constexpr CurveAnchor i0OnAnchors[] = {{0.4, 1.0300990e-3},
                                       {0.664, 1.0590930e-3},
                                       {0.708, 8.026271e-4},
                                       {0.796, 2.1011990e-8},
                                       {0.84, 6.760020e-10}};
constexpr CurveAnchor i1OnAnchors[] = {{0.4, -1.1066670e-3},
                                       {0.664, -1.0600711e-3},
                                       {0.708, -7.959221e-4},
                                       {0.796, -2.0812100e-8},
                                       {0.84, -3.959646e-10}};
// The tone circuit's clipping element, odd.
constexpr CurveAnchor clipAnchors[] = {
    {0, 0},           {0.25, 3.9917691e-7}, {0.5, 6.9133028e-5}, {0.75, 0.010844190}, {1, 0.22943670},
    {1.5, 1.1603340}, {2, 2.1974640},       {3, 4.3363390},      {4, 6.5048709}};
// The output element: the current driving the volume stage against the tone circuit's output voltage.
constexpr CurveAnchor outputAnchors[] = {{0, 2.5756960e-10},  {0.25, 4.0150250e-10}, {0.5, 2.0101311e-6},
                                         {0.6, 2.4882740e-5}, {0.8, 1.2826369e-4},   {1, 2.4826839e-4},
                                         {1.5, 5.6224398e-4}, {1.854, 7.6481159e-4}, {2, 7.5586519e-4}};

constexpr ElementCurve diodeCurve{1001, -1, 1, 0.0f, 0.14339015f, diodeAnchors};
constexpr ElementCurve i2Curve{1001, 0, 1, 2.1926905e-12f, 0.00090899994f, i2Anchors};
constexpr ElementCurve i0OffCurve{1001, 0.4, 0.84, 7.937409e-7f, 4.792884e-10f, i0OffAnchors};
constexpr ElementCurve i1OffCurve{1001, 0.4, 0.84, 0.0f, -4.9139987e-10f, i1OffAnchors};
constexpr ElementCurve i0OnCurve{1001, 0.4, 0.84, 2.3812229e-6f, 2.486269e-9f, i0OnAnchors};
constexpr ElementCurve i1OnCurve{1001, 0.4, 0.84, 2.1166425e-6f, -2.5377431e-9f, i1OnAnchors};
constexpr ElementCurve clipElement{2001, -4, 4, 2.1760464f, 2.1761656f, clipAnchors, true};
constexpr ElementCurve outputElement{1001, 0, 2, 0.0f, -8.154893e-5f, outputAnchors};

// The octave circuit's parts (ohms, farads; the input resistance is set by Distortion): input coupling,
// the splitter's base divider, collector and emitter loads with their strays, the rectifier couplings with
// their returns, and the rectifiers' common load. The transistor element sees its port voltage offset
// by splitterOffset from the emitter-to-base voltage.
struct OctaveParts
{
    double inputMin = 1e3, inputPot = 47e3, inputCap = 100e-9;
    double baseUpper = 100e3, baseLower = 33e3, baseCap = 100e-12;
    double collector = 4.7e3, collectorCap = 470e-12, emitter = 4.7e3, emitterCap = 470e-12;
    double couplingCap = 100e-9, returnResistor = 100e3;
    double load = 22e3, loadCap = 1e-9;
    double splitterOffset = 1.345;
};
constexpr OctaveParts octaveParts{};

// The tone circuit's parts: input coupling, the base stray and collector-to-base bias, the emitter
// resistor with its Distortion-set bypass, the collector load and stray, the clipping element's
// coupling, and the Tone pot from the output coupling into the Fat capacitor, biased by a divider.
struct ToneParts
{
    double inputResistor = 10e3, inputCap = 100e-9;
    double baseCap = 1e-9, biasResistor = 470e3;
    double emitter = 2.2e3, bypassMin = 47, bypassPot = 10e3, bypassCap = 10e-6;
    double collector = 10e3, collectorCap = 470e-12;
    double clipCap = 1e-6;
    double outputCap = 1e-6, toneMin = 1e3, tonePot = 47e3;
    double upperBias = 100e3, lowerBias = 9.76e3;
    double fatOn = 4.7e-8, fatOff = 1e-9;
};
constexpr ToneParts toneParts{};

// Ebers-Moll constants of the tone transistor.
constexpr double saturationCurrent = 7.049e-15;
constexpr double inverseThermalVoltage = 38.706347924278234;
constexpr double inverseForwardAlpha = 1.0014771048744462; // forward gain 677
constexpr double inverseReverseAlpha = 1.4526935264825713; // reverse gain 2.209
} // namespace

WendoOctaveKernel::OctaveEquations::OctaveEquations()
{
    build(curveDiode, diodeCurve);
    build(curveI2, i2Curve);
    build(curveI0Off, i0OffCurve);
    build(curveI1Off, i1OffCurve);
    build(curveI0On, i0OnCurve);
    build(curveI1On, i1OnCurve);
}

bool WendoOctaveKernel::OctaveEquations::prepare(const double* k)
{
    Matrix3 block;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            block[r][c] = k[r * 5 + 2 + c];
    Matrix3 inverse;
    for (int c = 0; c < 3; ++c)
    {
        Vector3 unit{}, column{};
        unit[c] = 1.0;
        if (!solveLinear3(block, unit, column)) return false;
        for (int r = 0; r < 3; ++r)
            inverse[r][c] = column[r];
    }
    portInverse = inverse;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            portCoupling[r][c] = inverse[r][0] * k[c] + inverse[r][1] * k[5 + c] + inverse[r][2] * k[10 + c];
    return true;
}

void WendoOctaveKernel::OctaveEquations::evaluate(const Vector3& w, Vector3& r, Matrix3& j)
{
    double s0, s1, s2, s3, s4 = 0.0;
    const TransferCurveTable& i0Curve = octaveUp ? curveI0On : curveI0Off;
    const TransferCurveTable& i1Curve = octaveUp ? curveI1On : curveI1Off;
    currents[0] = i0Curve.lookupWithSlope(w[0], s0);
    currents[1] = i1Curve.lookupWithSlope(w[0], s1);
    currents[2] = curveI2.lookupWithSlope(w[0], s2);
    currents[3] = curveDiode.lookupWithSlope(w[1], s3);
    currents[4] = octaveUp ? curveDiode.lookupWithSlope(w[2], s4) : 0.0;
    const double own[3] = {s2, s3, s4};
    for (int k = 0; k < 3; ++k)
    {
        r[k] = portInverse[k][0] * (p[0] - w[0]) + portInverse[k][1] * (p[1] - w[1]) +
               portInverse[k][2] * (p[2] - w[2]) + portCoupling[k][0] * currents[0] +
               portCoupling[k][1] * currents[1] + currents[k + 2];
        for (int c = 0; c < 3; ++c)
            j[k][c] = -portInverse[k][c];
        j[k][0] += portCoupling[k][0] * s0 + portCoupling[k][1] * s1;
        j[k][k] += own[k];
    }
}

void WendoOctaveKernel::OctaveEquations::evaluate(const Vector3& w, Vector3& r)
{
    Matrix3 unused;
    evaluate(w, r, unused);
}

WendoOctaveKernel::ToneEquations::ToneEquations()
{
    build(clipCurve, clipElement);
}

double WendoOctaveKernel::limitedExp(double x, double& slope)
{
    constexpr double limit = 1586013452313430.8; // exp(35)
    if (x < 35.0)
    {
        slope = std::exp(x);
        return slope;
    }
    slope = limit;
    return limit * (x - 34.0);
}

void WendoOctaveKernel::ToneEquations::evaluate(const Vector3& w, Vector3& r, Matrix3& j)
{
    Vector3 q;
    for (int a = 0; a < 3; ++a)
        q[a] = p[a] + k[3 * a] * w[0] + k[3 * a + 1] * w[1] + k[3 * a + 2] * w[2];
    double e0, e1;
    const double forward = saturationCurrent * (limitedExp(q[0] * inverseThermalVoltage, e0) - 1.0);
    const double reverse = saturationCurrent * (limitedExp(q[1] * inverseThermalVoltage, e1) - 1.0);
    const double gForward = saturationCurrent * inverseThermalVoltage * e0;
    const double gReverse = saturationCurrent * inverseThermalVoltage * e1;
    double clipSlope;
    const double f[3] = {inverseForwardAlpha * forward - reverse, inverseReverseAlpha * reverse - forward,
                         clipCurve.lookupWithSlope(q[2], clipSlope)};
    // df/dq: the transistor's two junctions and the clipping element.
    const double df[3][3] = {{inverseForwardAlpha * gForward, -gReverse, 0.0},
                             {-gForward, inverseReverseAlpha * gReverse, 0.0},
                             {0.0, 0.0, clipSlope}};
    for (int a = 0; a < 3; ++a)
    {
        r[a] = f[a] - w[a];
        for (int b = 0; b < 3; ++b)
            j[a][b] = df[a][0] * k[b] + df[a][1] * k[3 + b] + df[a][2] * k[6 + b] - (a == b ? 1.0 : 0.0);
    }
}

void WendoOctaveKernel::ToneEquations::evaluate(const Vector3& w, Vector3& r)
{
    Matrix3 unused;
    evaluate(w, r, unused);
}

void WendoOctaveKernel::prepare()
{
    octaveCircuit.allocate();
    toneCircuit.allocate();
    volumeStage.allocate();
    build(outputTable, outputElement);
    loadOperatingPoint();
    markPrepared();
}

void WendoOctaveKernel::release()
{
    octaveCircuit.release();
    toneCircuit.release();
    volumeStage.release();
    outputTable.release();
    releaseBuffer();
    markReleased();
}

void WendoOctaveKernel::reset()
{
    clearConverters();
    loadOperatingPoint();
}

void WendoOctaveKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    updateOctaveCircuit();
    updateToneCircuit();
    updateVolumeStage();
}

void WendoOctaveKernel::setOversampling(bool on)
{
    oversampling = on ? 1 : 0;
    updateOctaveCircuit();
    updateToneCircuit();
    updateVolumeStage();
}

void WendoOctaveKernel::setVolume(float value)
{
    volume = value;
    updateVolumeStage();
}

void WendoOctaveKernel::setTone(float value)
{
    tone = value;
    updateToneCircuit();
}

void WendoOctaveKernel::setDistortion(float value)
{
    distortion = value;
    updateOctaveCircuit();
    updateToneCircuit();
}

void WendoOctaveKernel::setOctaveUp(float on)
{
    octaveEquations.octaveUp = on != 0.0f;
}

void WendoOctaveKernel::setFat(float on)
{
    fat = on != 0.0f ? 1 : 0;
    updateToneCircuit();
}

// States: x0 the input capacitor, x1 and x2 the rectifier couplings (collector and emitter side), x3 the
// rectifiers' load, x4, x5, x6 the base, collector and emitter nodes. Ports: w0 = offset + emitter - base
// (the transistor element), w1 and w2 the two rectifiers. Currents: i0 out of the collector, i1 out of
// the emitter (negative: into it), i2 from emitter to base, i3 and i4 through the rectifiers into the load.
void WendoOctaveKernel::updateOctaveCircuit()
{
    const OctaveParts& c = octaveParts;
    auto& m = octaveCircuit;
    const double in = 1.0 / (c.inputMin + (1.0 - double(distortion)) * c.inputPot);
    const double ret = 1.0 / c.returnResistor;
    m.clearSystem();
    // Input capacitor and base node.
    m.a(0, 0) = m.a(0, 4) = -in / c.inputCap;
    m.b(0, 1) = in / c.inputCap;
    m.a(4, 0) = -in / c.baseCap;
    m.a(4, 4) = -(in + 1.0 / c.baseUpper + 1.0 / c.baseLower) / c.baseCap;
    m.b(4, 0) = 1.0 / (c.baseUpper * c.baseCap);
    m.b(4, 1) = in / c.baseCap;
    m.c(4, 2) = 1.0 / c.baseCap;
    // Collector node and its rectifier coupling.
    m.a(5, 5) = -(1.0 / c.collector + ret) / c.collectorCap;
    m.a(5, 1) = ret / c.collectorCap;
    m.b(5, 0) = 1.0 / (c.collector * c.collectorCap);
    m.c(5, 0) = m.c(5, 3) = -1.0 / c.collectorCap;
    m.a(1, 5) = ret / c.couplingCap;
    m.a(1, 1) = -ret / c.couplingCap;
    m.c(1, 3) = 1.0 / c.couplingCap;
    // Emitter node and its rectifier coupling.
    m.a(6, 6) = -(1.0 / c.emitter + ret) / c.emitterCap;
    m.a(6, 2) = ret / c.emitterCap;
    m.c(6, 1) = m.c(6, 2) = m.c(6, 4) = -1.0 / c.emitterCap;
    m.a(2, 6) = ret / c.couplingCap;
    m.a(2, 2) = -ret / c.couplingCap;
    m.c(2, 4) = 1.0 / c.couplingCap;
    // The rectifiers' load.
    m.a(3, 3) = -1.0 / (c.load * c.loadCap);
    m.c(3, 3) = m.c(3, 4) = 1.0 / c.loadCap;
    // Ports.
    m.d(0, 6) = 1.0;
    m.d(0, 4) = -1.0;
    m.e(0, 0) = c.splitterOffset / supply;
    m.d(1, 5) = 1.0;
    m.d(1, 1) = m.d(1, 3) = -1.0;
    m.d(2, 6) = 1.0;
    m.d(2, 2) = m.d(2, 3) = -1.0;
    m.Co[3] = 1.0;
    if (m.discretize(processingRate())) octaveEquations.prepare(m.K);
}

// States: x0 the input capacitor, x1 the base node, x2 the emitter bypass capacitor, x3 the collector
// node, x4 the clipping element's coupling, x5 the output coupling, x6 the Fat capacitor (the output).
// The emitter node is resistive: V_E = (j0 + Gx x2)/(Ge + Gx) with the bypass conductance Gx set by
// Distortion. Currents: j0 the emitter current, j1 minus the collector current, j2 the clipping current.
void WendoOctaveKernel::updateToneCircuit()
{
    const ToneParts& c = toneParts;
    auto& m = toneCircuit;
    const double in = 1.0 / c.inputResistor;
    const double bias = 1.0 / c.biasResistor;
    const double ge = 1.0 / c.emitter;
    const double gx = 1.0 / (c.bypassMin + (1.0 - double(distortion)) * c.bypassPot);
    const double gs = 1.0 / (c.toneMin + (1.0 - double(tone)) * c.tonePot);
    const double fatCap = fat != 0 ? c.fatOn : c.fatOff;
    m.clearSystem();
    m.a(0, 0) = m.a(0, 1) = -in / c.inputCap;
    m.b(0, 2) = in / c.inputCap;
    m.a(1, 0) = -in / c.baseCap;
    m.a(1, 1) = -(in + bias) / c.baseCap;
    m.a(1, 3) = bias / c.baseCap;
    m.b(1, 1) = 1.0 / c.baseCap;
    m.b(1, 2) = in / c.baseCap;
    m.c(1, 0) = m.c(1, 1) = -1.0 / c.baseCap;
    m.a(2, 2) = -gx * ge / (ge + gx) / c.bypassCap;
    m.c(2, 0) = gx / (ge + gx) / c.bypassCap;
    m.a(3, 1) = bias / c.collectorCap;
    m.a(3, 3) = -(1.0 / c.collector + bias + gs) / c.collectorCap;
    m.a(3, 5) = m.a(3, 6) = gs / c.collectorCap;
    m.b(3, 0) = 1.0 / (c.collector * c.collectorCap);
    m.c(3, 1) = 1.0 / c.collectorCap;
    m.c(3, 2) = -1.0 / c.collectorCap;
    m.c(4, 2) = 1.0 / c.clipCap;
    m.a(5, 3) = gs / c.outputCap;
    m.a(5, 5) = m.a(5, 6) = -gs / c.outputCap;
    m.a(6, 3) = gs / fatCap;
    m.a(6, 5) = -gs / fatCap;
    m.a(6, 6) = -(gs + 1.0 / c.upperBias + 1.0 / c.lowerBias) / fatCap;
    m.b(6, 0) = 1.0 / (c.upperBias * fatCap);
    m.d(0, 1) = 1.0;
    m.d(0, 2) = -gx / (ge + gx);
    m.f(0, 0) = -1.0 / (ge + gx);
    m.d(1, 1) = 1.0;
    m.d(1, 3) = -1.0;
    m.d(2, 3) = 1.0;
    m.d(2, 4) = -1.0;
    m.Co[6] = 1.0;
    if (m.discretize(processingRate())) std::copy_n(m.K, 9, toneEquations.k.begin());
}

void WendoOctaveKernel::updateVolumeStage()
{
    const double a = volume;
    const double d = 0.00005 * a * a - 0.00005 * a - 1.0;
    auto& f = volumeStage;
    f.clearSystem();
    f.a(0, 0) = -10.0;
    f.a(0, 1) = 10.0;
    f.a(1, 0) = 100000.0;
    f.a(1, 1) = (1.0 + 0.00005 * a - 0.000041666666666666665 * a * a) * 120000.0 / d;
    f.b(0, 0) = -10.0;
    f.b(0, 1) = 100000.0;
    f.b(1, 0) = 100000.0;
    f.b(1, 1) = -1000000000.0;
    f.c(1) = -a / d;
    f.discretize(processingRate());
}

// The rest with no input, the same for every knob setting; the splitter's curves and the second rectifier
// of Octave-Up move it a little, so each switch position has its own.
void WendoOctaveKernel::loadOperatingPoint()
{
    loadRest();
    std::copy_n(octaveCircuit.portValues, 3, previousPorts.begin());
    std::copy_n(toneCircuit.i, 3, previousToneCurrents.begin());
}

void WendoOctaveKernel::loadRest()
{
    if (octaveEquations.octaveUp)
    {
        octaveCircuit.load({-2.3859862899544546, 7.1582309604142651, 1.7874634167447694,
                            -1.7051274795045295e-06, 2.3859862899544577, 7.1582346810355491,
                            1.7874674467029632},
                           {supply, 0.0},
                           {0.00039186496148179643, -0.00038647470044940615, 6.1624777466495254e-06,
                            -3.7206211109451023e-11, -4.0299583413482131e-11},
                           {0.74647959589743274, -1.3685131581068043e-06, -1.4822931042700906e-06});
        toneCircuit.load({-2.1122970840306352, 2.1122953789031582, 1.4595261634442545, 2.370088979449207,
                          2.3701442430319721, 1.5697974342590066, 0.80029154518964307},
                         {supply, leakage, -1.7051274795045295e-06},
                         {0.00066342098338339215, -0.00066244248636095407, 1.1867167150389096e-10});
        volumeStage.state(0) = -7.7157416363460882;
        volumeStage.state(1) = 4.3058962686123318e-11;
        return;
    }
    octaveCircuit.load({-2.3870356688352579, 7.0184562331926399, 1.7886917393805448, 4.6769636010474731e-08,
                        2.3870356688352437, 7.0184560206029323, 1.7886917393804385},
                       {supply, 0.0},
                       {0.00042160510199938152, -0.00038677748140195534, 6.2047708954801612e-06,
                        2.1258925459306694e-12, 0.0},
                       {0.7466559067418892, 6.5544540484442992e-08, 4.6421947480865094e-06});
    toneCircuit.load({-2.1122962020337255, 2.1122962472364959, 1.4595270215040885, 2.3700900326394962,
                      2.3703121128066447, 1.5697985725860519, 0.80029152845801554},
                     {supply, leakage, 4.6769636010474731e-08},
                     {0.00066342135732844697, -0.00066244285975446745, -3.5856634994716938e-10});
    volumeStage.state(0) = -7.715741538304064;
    volumeStage.state(1) = 1.592874733166313e-07;
}

void WendoOctaveKernel::runChain(float* samples, int n)
{
    auto octave = octaveCircuit.stepper<0b01>({supply, 0.0});
    auto toneStep = toneCircuit.stepper<0b011>({supply, leakage, 0.0});
    auto volumeStep = volumeStage.stepper();
    for (int t = 0; t < n; ++t)
    {
        const std::array<double, 2> u1 = {supply, double(samples[t])};
        std::array<double, 7> z;
        octave.predict(u1, z, octaveEquations.p);
        startFromTrend(octave.portValues, previousPorts);
        octaveSolver.solve(octaveEquations, octave.portValues);
        octave.i = octaveEquations.currents;
        const double y1 = octave.complete(z, u1);

        const std::array<double, 3> u2 = {supply, leakage, y1};
        toneStep.predict(u2, z, toneEquations.p);
        startFromTrend(toneStep.i, previousToneCurrents);
        toneSolver.solve(toneEquations, toneStep.i);
        const double y2 = toneStep.complete(z, u2);

        double slope;
        const double b = outputTable.lookupWithSlope(y2, slope);
        samples[t] = float(volumeStep.step({supply, b}));
    }
    octaveCircuit.keep(octave);
    toneCircuit.keep(toneStep);
    volumeStage.keep(volumeStep);
}

void WendoOctaveKernel::process(const float* in, float* out, int n)
{
    std::copy(in, in + n, out);
    runOversampled(out, n, [this](float* samples, int count) { runChain(samples, count); });
    if (!octaveCircuit.stateIsFinite() || !toneCircuit.stateIsFinite() || !volumeStage.stateIsFinite())
    {
        reset();
        replaceNonFinite(out, size_t(n));
    }
}
