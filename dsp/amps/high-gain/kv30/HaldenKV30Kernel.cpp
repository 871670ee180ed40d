#include "dsp/amps/high-gain/kv30/HaldenKV30Kernel.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/CurveBlockRead.h"
#include "dsp/amps/framework/SpringReverbSend.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/amps/high-gain/kv30/HaldenKV30Curves.h"
#include "dsp/amps/high-gain/kv30/HaldenKV30ToneStacks.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/BiquadSeriesSystem.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/InputLimit.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/TableIndex.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputGain = TK::dbToGain(6.0f) * 1.68f;
const float powerGainA = TK::dbToGain(-33.0f), outputGainB = TK::dbToGain(-9.0f);
const float hiOutputGain = TK::dbToGain(20.0f), twdOutputGain = TK::dbToGain(26.0f);
const float powerCurveLevel = TK::dbToGain(15.0f);
constexpr float minimumVolume = 0.0001f;
// Channel 1's triode supplies and the plate loads of its two stages.
constexpr float firstSupply = 222.0f, firstLoad = 220000.0f, secondSupply = 196.0f, secondLoad = 100000.0f;
// The second stage's grid is biased at -2.71 V and scaled by its cathode's state.
constexpr float secondBias = 2.71f, cathodeShare = 1.3f / 1.5f;
// The second stage's cathode at DC: its resistor, the ratio of its capacitor's two terms.
constexpr double secondCathodeOhms = 63775.512 / 42.517006;

using Design = void (*)(float*, float*, float, float, float, float, float);

void setBiquad(TK::BiquadSection& s, Design design, float gain, float dB, float hz, float shape, float fs)
{
    float b[3], a[2];
    design(b, a, gain, dB, hz, shape, fs);
    s.setCoefficients(b, a);
}

void setBiquad(TK::BiquadSection& s, Design design, float dB, float hz, float shape, float fs)
{
    setBiquad(s, design, 1.0f, dB, hz, shape, fs);
}

// The Gain 2 taper.
float gain2TaperOf(float x)
{
    return x >= 0.5f ? std::pow(x, 3.32f) : 0.1f * std::pow(2.0f * x, 2.1f);
}

// The HI second stage's output row: about 0.00171 (u - x0) - 0.0011648 x1 + 0.99774 x2.
constexpr double hiSecondScale = 2.8447455e17;
const NonlinearPortStage<3>::OutputRow hiSecondOutput{
    {float(-4.8645e14 / hiSecondScale), float(-3.3135e14 / hiSecondScale), float(2.83833e17 / hiSecondScale)},
    {float(4.8645e14 / hiSecondScale)},
    0.0f};

void addOffset(float* x, int n, float offset)
{
    for (int i = 0; i < n; ++i)
        x[i] += offset;
}

// A breakpoint table's read by a walk from the cell of the last read, its one-cell steps taken without
// branches: the cell below when x lies under the cell, the one above when x reaches the next point. Longer
// walks, and reads beyond the ends, go to the table's own walk. The cells are those the walk finds, so a
// table whose points fold back (a step in the curve) reads as it does there.
struct NearCellRead
{
    const TK::BreakpointTable& table;
    int32_t& cell;

    [[gnu::always_inline]] float operator()(float x) const
    {
        const TK::BreakpointTable::Entry* e = table.entries.get();
        const int32_t c = cell, last = table.lastIndex;
        if (c >= 1 && c + 2 <= last && x > e[0].x && x < e[last].x)
        {
            const bool down = e[c].x > x, up = !down && e[c + 1].x <= x;
            const int32_t k = c - int32_t(down) + int32_t(up);
            if (down ? e[k].x <= x : !up || e[k + 1].x > x)
            {
                cell = k;
                return e[k].y + (x - e[k].x) * e[k].slope;
            }
        }
        return table.lookupNear(x, cell);
    }
};

// Channel 1's Volume 1 network over a run, stepped in the state before its port, z = x - Bid p:
//   z' = Ad z + w p + Bud (s' + s),   w = Ad Bid + Bid,
// so that the next port voltage, Du s' + Cp·z', is one multiply-add of the last port current on a sum
// formed beside it, and the chain from one sample to the next is that multiply-add and the port's read.
// The output is the stage's row of x = z + Bid p. Reads the stepper's state and writes it back in keep.
class VolumeChain
{
public:
    using Stepper = NonlinearPortStage<3>::Stepper;

    // The state before the port comes from `carried` when it holds it, else from the stepper's state.
    VolumeChain(Stepper& st, int32_t& cell, const TriodeSums& carried)
        : st(st), m(st.port.circuit), read{*st.port.table, cell}
    {
        double g = 0.0, cu = 0.0, rp = st.output.current, c[3]{};
        for (int k = 0; k < 3; ++k)
        {
            double wk = m.Bid[k];
            for (int j = 0; j < 3; ++j)
            {
                const double a = m.Ad[k * 4 + j];
                wk += a * m.Bid[j];
                c[j] += double(m.Cp[k]) * a;
            }
            w[size_t(k)] = float(wk);
            g += double(m.Cp[k]) * wk;
            cu += double(m.Cp[k]) * m.Bud[k];
            rp += double(st.output.state[size_t(k)]) * m.Bid[k];
            z[size_t(k)] = carried.valid ? carried.z[size_t(k)] : m.x[k] - m.Bid[k] * m.p[0];
        }
        cz = {float(c[0]), float(c[1]), float(c[2])};
        portGain = float(g), inputShare = float(cu), portRow = float(rp);
        port = m.p[0], last = m.uPrev[0], open = m.v[0];
    }

    [[gnu::always_inline]] float step(float s)
    {
        const float u = s + last;
        last = s;
        const float ahead = (m.Du[0] * s + inputShare * u) + (cz[0] * z[0] + cz[1] * z[1]) + cz[2] * z[2];
        open = portGain * port + ahead;
        const float was = port;
        port = read(open);
        const auto next = [&](int k)
        {
            const float* a = &m.Ad[size_t(k) * 4];
            return (a[0] * z[0] + a[1] * z[1]) + (a[2] * z[2] + m.Bud[size_t(k)] * u) + w[size_t(k)] * was;
        };
        z = {next(0), next(1), next(2)};
        const auto& row = st.output.state;
        return (portRow * port + st.output.input[0] * s) + (row[0] * z[0] + row[1] * z[1]) + row[2] * z[2];
    }

    void keep(TriodeSums& carried)
    {
        carried.z = z;
        for (int k = 0; k < 3; ++k)
            m.x[k] = z[size_t(k)] + m.Bid[k] * port;
        m.uPrev[0] = last;
        m.p[0] = port;
        m.v[0] = m.R[0] * port + open;
    }

private:
    Stepper& st;
    decltype(Stepper{}.port.circuit) & m;
    NearCellRead read;
    std::array<float, 3> z{}, w{}, cz{};
    float portGain = 0.0f, inputShare = 0.0f, portRow = 0.0f;
    float port = 0.0f, last = 0.0f, open = 0.0f;
};

// Channel 1's second stage over a run, its sums ordered for its cathode loop. The cathode's state x sets
// the grid drive d = (w + bias) f - bias through f = 1 / (1 + (x - 1) share), and the stage's open voltage
// is linear in d, so the plate table's position is one multiply-add of f. The stage's sums that reach the
// next sample (its rest r = Bud·(u, S) + Bid p + Ad x and the divisor's 1 + (x - 1) share) are each kept as
// a part known before the plate current p and one multiply-add of p, so that a sample waits on the last
// only through that multiply-add, the division and the plate read. The plate table is read from its cells
// (value and step to the next); its fraction is the position less its whole part. Reads and writes the
// stepper's state; the output is the stage's row.
class CathodeLoop
{
public:
    using Stepper = NonlinearPortStage<1, 2>::Stepper;

    // The sums come from `carried` when it holds them, else from the stepper's state.
    CathodeLoop(Stepper& st, const TK::TransferCurveTable& plate, const PlateCell* cells, float supply,
                const TriodeSums& carried)
        : m(st.port.circuit), plate(plate), cells(cells), last(float(plate.lastIndex)), supply(supply),
          drive(m.Du[0] + m.Cp[0] * m.Bud[0]), position(plate.scale * drive),
          openShare(m.Du[1] * supply - drive * secondBias), restPort(m.Bid[0] + m.Ad[0] * m.Bid[0]),
          divisorPort(m.Bid[0] * cathodeShare),
          rest(carried.valid ? carried.rest
                             : m.Bud[0] * m.uPrev[0] + m.Bud[1] * (supply + m.uPrev[1]) + m.Bid[0] * m.p[0] +
                                   m.Ad[0] * m.x[0]),
          divisor(carried.valid ? carried.divisor : m.x[0] * cathodeShare + (1.0f - cathodeShare))
    {
    }

    // Writes the sums for the next run, so that a block split gives the numbers of one block.
    void keep(TriodeSums& carried) const { carried.rest = rest, carried.divisor = divisor; }

    [[gnu::always_inline]] float step(float w)
    {
        const float openRest = m.Cp[0] * rest + openShare;
        const float c = w + secondBias;
        const float f = divisor < 0.0001f ? 10000.0f : 1.0f / divisor;
        const float t = (position * c) * f + plate.scale * (openRest - plate.xMin);
        const float open = (drive * c) * f + openRest;
        float port;
        if (t >= 0.0f && t < last)
        {
            const PlateCell& cell = cells[int32_t(t)];
            port = cell.value + (t - std::trunc(t)) * cell.step;
        }
        else
            port = plate.lookup(open);
        const float d = c * f - secondBias;
        const float base = m.Bud[0] * d + rest;
        m.x[0] = m.Bid[0] * port + base;
        rest = restPort * port + (m.Bud[0] * d + m.Bud[1] * (supply + supply) + m.Ad[0] * base);
        divisor = divisorPort * port + (base * cathodeShare + (1.0f - cathodeShare));
        m.v[0] = m.R[0] * port + open;
        m.uPrev[0] = d;
        m.uPrev[1] = supply;
        m.p[0] = port;
        return supply - secondLoad * port;
    }

private:
    decltype(Stepper{}.port.circuit)& m;
    const TK::TransferCurveTable& plate;
    const PlateCell* cells;
    const float last, supply;
    const float drive, position; // the open voltage and the table position per unit of drive
    const float openShare;       // the supply's and the bias's share of the open voltage
    const float restPort, divisorPort;
    float rest, divisor;
};

// Runs stage over n samples in place, each sample's output from its row.
template <int N> void runPortStage(NonlinearPortStage<N>& stage, float* x, int n)
{
    auto st = stage.stepper();
    for (int i = 0; i < n; ++i)
        x[i] = st.step(x[i]);
    stage.keep(st);
}
} // namespace

HaldenKV30Kernel::HaldenKV30Kernel() : reverbSend1(0.5f * reverbScale1), reverbSend2(0.5f * reverbScale2)
{
    smoother.init();
    volume.setOutputRow({{-1.0f, -1.0f, 0.0f}, {1.0f}, 0.0f});
    second.setOutputRow({{0.0f}, {0.0f, 1.0f}, -secondLoad});
    twdNetwork.setOutputRow({{-1.0f, -1.0f, -1.0f}, {1.0f}, 0.0f});
    for (NonlinearPortStage<5>& stage : hiGain)
        stage.setOutputRow({{0.0f, 0.0f, 1.0f, -1.0f, 0.0f}, {0.0f}, 0.0f});
    hiSecond.setOutputRow(hiSecondOutput);
}

void HaldenKV30Kernel::buildTables()
{
    loadPortCurrentCurve(firstStage, HaldenKV30Curves::firstStage);
    loadPortCurrentCurve(secondPlate, HaldenKV30Curves::secondStage);
    secondPlateCells = std::make_unique<PlateCell[]>(size_t(secondPlate.lastIndex));
    for (int32_t i = 0; i < secondPlate.lastIndex; ++i)
        secondPlateCells[size_t(i)] = {secondPlate.table[size_t(i)],
                                       secondPlate.table[size_t(i + 1)] - secondPlate.table[size_t(i)]};
    const auto port = [](auto& stage, const PortCurrentCurve& curve)
    {
        stage.allocate();
        loadPortCurrentCurve(stage.portTable(), curve);
    };
    port(volume, HaldenKV30Curves::volumeGrid);
    port(second, HaldenKV30Curves::secondStage);
    port(twdNetwork, HaldenKV30Curves::channel2Grid);
    port(hiGain[0], HaldenKV30Curves::hiGrid);
    port(hiGain[1], HaldenKV30Curves::hi2Grid);
    port(hiSecond, HaldenKV30Curves::channel2Grid);
    loadStoredCurve(triodeA, HaldenKV30Curves::firstTriode);
    loadStoredCurve(triodeB, HaldenKV30Curves::hiTriode);
    loadStoredCurve(triodeC, HaldenKV30Curves::hiBoostTriode);
    loadStoredCurve(triodeD, HaldenKV30Curves::lastTriode);
    loadStoredCurve(powerCurve, HaldenKV30Curves::powerCurve);
    powerCurveRest = powerCurve.lookup(0.0f);
    tone1.allocate();
    tone2.allocate();
    colorFilter.allocate();
    power.activate();
    spring.init(springResponse);
}

void HaldenKV30Kernel::freeTables()
{
    spring.release();
    tone1.release();
    tone2.release();
    colorFilter.release();
    firstStage.release();
    secondPlate.release();
    secondPlateCells.reset();
    volume.release();
    second.release();
    twdNetwork.release();
    for (NonlinearPortStage<5>& stage : hiGain)
        stage.release();
    hiSecond.release();
    for (TK::TransferCurveTable* t : {&triodeA, &triodeB, &triodeC, &triodeD, &powerCurve})
        t->release();
    power.deactivate();
}

void HaldenKV30Kernel::allocateStages(int n)
{
    spring.setMaxBlockSize(n);
}

void HaldenKV30Kernel::designStages()
{
    const float fs = sampleRate();
    updateFixedFilters();
    updateToneStack1();
    updateToneStack2();
    updateGain2Shelves();
    updateColorFilter();
    updateCutMaster();
    updateVolume1Network();
    updateGain2NetworkTwd();
    updateGain2ShelvesTwd();
    updateGain2NetworkHi();
    updateSecondStageHi();
    solveChannel1Rest();
    solveChannel2Rest();
    loadChannel1OperatingPoint();
    if (isPrepared()) hiSecond.load(hiSecondRest[gainBoost ? 1 : 0]);
    power.setSampleRate(fs, powerAmpRate());
    power.setMode(power.mode(), fs);
    float b[2], a[1];
    TK::designOnePoleLowpass(b, a, 1.0f, 10.0f, preampRate());
    smoother.setCoefficients(b, a);
    spring.setSampleRate(fs);
}

void HaldenKV30Kernel::applyOversampling()
{
    if (preampOversampling())
    {
        preamp4x.clear();
        powerCurve4x.clear();
    }
    if (powerAmpOversampling()) power.clearOversampling();
    if (designed()) designStages();
}

void HaldenKV30Kernel::clearState()
{
    preamp4x.clear();
    powerCurve4x.clear();
    power.clear();
    tone1Run.reset();
    tone2Run.reset();
    inputRun.reset();
    voicingRun.reset();
    outputRun.reset();
    colorFilter.resetState();
    for (TK::BiquadSectionD* s : {&highpass, &hiShelf})
        s->clearState();
    for (TK::BiquadSection* s : {&colorShelf, &hiPeak, &twdShelf, &low150, &peak1600, &gainLowShelf,
                                 &gainHighShelf, &low269, &twdTopShelf, &twdBright, &finalShelf})
        s->clearState();
    for (TK::BiquadSection& s : twdShelves)
        s.clearState();
    smoother.clearState();
    spring.clear();
    loadChannel2OperatingPoint();
    loadChannel1OperatingPoint();
}

float HaldenKV30Kernel::gain2Taper() const
{
    return gain2TaperOf(gain2);
}

// Setters.

void HaldenKV30Kernel::setVolume1(float x)
{
    volume1 = std::max(x, minimumVolume);
    updateVolume1Network();
    solveChannel1Rest();
    loadChannel1OperatingPoint();
}

void HaldenKV30Kernel::setGain2(float x)
{
    gain2 = x;
    if (colorMode != twd)
        updateGain2NetworkHi();
    else
    {
        updateGain2NetworkTwd();
        updateGain2ShelvesTwd();
    }
    updateGain2Shelves();
    solveChannel2Rest();
    loadChannel2OperatingPoint();
}

// The HI gain stage's cathode, its rest and the stages after it follow the switch at once, whatever
// the controls set before it.
void HaldenKV30Kernel::setGainBoost(float v)
{
    const bool on = v != 0.0f;
    if (on == gainBoost) return;
    gainBoost = on;
    updateGain2NetworkHi();
    solveChannel2Rest();
    loadChannel2OperatingPoint();
}

void HaldenKV30Kernel::setChannel(float v)
{
    const bool to2 = v != 0.0f;
    if (to2 != channel2)
    {
        restartFade();
        low150.clearState();
        outputRun.reset();
        spring.clear();
    }
    channel2 = to2;
    if (to2) selectColor(colorMode);
    power.setMode(powerMode[to2 ? 1 : 0], sampleRate());
    highpass.clearState();
    if (to2)
    {
        tone2Run.reset();
        loadChannel2OperatingPoint();
    }
    else
    {
        tone1Run.reset();
        loadChannel1OperatingPoint();
    }
}

// The switch moves the Cut sections between the chains: channel 1's chains after the power curve start
// again.
void HaldenKV30Kernel::setCutMaster(float v)
{
    const bool off = v != 0.0f;
    if (off != cutOffMaster)
    {
        voicingRun.reset();
        outputRun.reset();
    }
    cutOffMaster = off;
    updateCutMaster();
}

void HaldenKV30Kernel::setTopBoost(float v)
{
    topBoost = v != 0.0f;
    updateChannel1Chains();
    loadChannel1OperatingPoint();
    if (!channel2) restartFade();
}

void HaldenKV30Kernel::setColor(float v)
{
    selectColor(std::clamp(int(v), 0, 2));
}

void HaldenKV30Kernel::setPower1(float v)
{
    powerMode[0] = std::clamp(int(v), 0, 2);
    if (!channel2) power.setMode(powerMode[0], sampleRate());
}

void HaldenKV30Kernel::setPower2(float v)
{
    powerMode[1] = std::clamp(int(v), 0, 2);
    if (channel2) power.setMode(powerMode[1], sampleRate());
}

void HaldenKV30Kernel::selectColor(int k)
{
    colorMode = k;
    updateToneStack2();
    if (k != twd)
        updateGain2NetworkHi();
    else
    {
        updateGain2NetworkTwd();
        updateGain2ShelvesTwd();
    }
    updateSecondStageHi();
    updateColorFilter();
    solveChannel2Rest();
    if (k != twd)
        loadHiOperatingPoint();
    else
        loadTwdOperatingPoint();
    if (isPrepared()) hiSecond.load(hiSecondRest[gainBoost ? 1 : 0]);
    if (channel2) restartFade();
}

// Designs.

void HaldenKV30Kernel::updateToneStack1()
{
    if (!designed()) return;
    discretizeInto(tone1, haldenKV30ToneStack1(treble1, bass1), sampleRate());
    // Channel 1 runs the high-pass (in the coupled form) and the stack as one system.
    auto lowCut = TK::biquadSeriesSystem(std::array{highpass});
    TK::coupleSectionStates(lowCut);
    tone1Run.design(TK::systemsInSeries<2, 4>(lowCut, TK::ChunkedStateSpace<4>::systemOf(tone1)));
}

void HaldenKV30Kernel::updateToneStack2()
{
    if (!designed()) return;
    discretizeInto(tone2, haldenKV30ToneStack2(colorMode, treble2, bass2, master2), sampleRate());
    tone2Run.design(tone2Run.systemOf(tone2));
}

void HaldenKV30Kernel::updateColorFilter()
{
    if (!designed()) return;
    const float fs = sampleRate();
    discretizeInto(colorFilter, haldenKV30ColorFilter(colorMode), fs);
    setBiquad(colorShelf, TK::designBiquadLowShelf, -2.2f, colorMode == twd ? 332.0f : 408.0f, 1.0f, fs);
}

// The Volume 1 network between the first plate and the second grid: the coupling capacitor, the bright
// capacitor across the pot's upper section, the second stage's cathode capacitor; the grid current is the
// port.
void HaldenKV30Kernel::updateVolume1Network()
{
    if (!designed()) return;
    const double v = volume1, t = v >= 0.5 ? std::pow(v, 3.32) : v / 5.0;
    const double a = 500000.0 * t + 0.1, c = 500000.0 * (1.0 - t) + 0.1, c1 = 500e-12, c2 = 120e-12;
    NonlinearPortStage<3>::Network net;
    net.A = {{{float(-1.0 / (a * c1)), float(-1.0 / (a * c1)), 0.0f},
              {float(-1.0 / (a * c2)), float(-(a + c) / (a * c * c2)), 0.0f},
              {0.0f, 0.0f, -44.444447f}}};
    net.B = {{{float(1.0 / (a * c1))}, {float(1.0 / (a * c2))}, {0.0f}}};
    net.c = {2e9f, 8.3333335e9f, 66666.672f};
    net.d = {-1.0f, -1.0f, -1.0f};
    net.e = {1.0f};
    volume.design(net, preampRate());
    triodeSums.valid = false;
}

// The second stage (its cathode capacitor the state) and the filters whose design is fixed.
void HaldenKV30Kernel::updateFixedFilters()
{
    const float fs = sampleRate(), pre = preampRate();
    NonlinearPortStage<1, 2>::Network net;
    net.A = {{{-42.517006f}}};
    net.c = {63775.512f};
    net.e = {1.0f, 0.0f};
    second.design(net, pre);
    triodeSums.valid = false;

    float b[3], a[2];
    TK::designBiquadHighpass(b, a, 1.0f, 15.0f, 0.7f, fs);
    highpass.setCoefficientValues(b[0], b[1], b[2], a[0], a[1]);
    double bd[3], ad[2];
    TK::designBiquadHighShelfD(bd, ad, 1.0f, -4.0f, 4500.0f, 0.5f, pre);
    hiShelf.setCoefficients(bd, ad);
    setBiquad(hiPeak, TK::designBiquadPeak, 1.5f, 3000.0f, 1.47f, fs);
    setBiquad(twdShelf, TK::designBiquadHighShelf, 2.0f, 1000.0f, 0.7f, pre);
    setBiquad(twdShelves[3], TK::designBiquadLowShelf, 2.0f, 408.0f, 1.0f, fs);
    setBiquad(twdShelves[4], TK::designBiquadHighShelf, -1.6f, 775.0f, 1.21f, fs);
    setBiquad(low150, TK::designBiquadLowShelf, -3.3f, 150.0f, 1.0f, fs);
    setBiquad(peak1600, TK::designBiquadPeak, 3.0f, 1600.0f, 0.7f, fs);
    setBiquad(low269, TK::designBiquadLowShelf, -1.5f, 269.0f, 1.0f, fs);
    setBiquad(twdTopShelf, TK::designBiquadHighShelf, -5.4f, 8210.0f, 0.58f, fs);
    setBiquad(channel1Input[0], TK::designBiquadLowShelf, 4.0f, 210.0f, 1.0f, fs);
    setBiquad(channel1Input[1], TK::designBiquadHighShelf, -9.6f, 9280.0f, 1.26f, fs);
    setBiquad(channel1Voicing[0], TK::designBiquadLowShelf, 2.5f, 151.0f, 1.0f, fs);
    setBiquad(channel1Voicing[1], TK::designBiquadPeak, -5.1f, 5910.0f, 0.2f, fs);
    setBiquad(channel1Voicing[2], TK::designBiquadPeak, 5.7f, 1910.0f, 0.98f, fs);
    setBiquad(twdBright, TK::designBiquadHighShelf, 8.0f, 7600.0f, 0.48f, fs);
    setBiquad(cutOffBright, TK::designBiquadHighShelf, 3.2f, 1000.0f, 0.29f, fs);
    setBiquad(finalShelf, TK::designBiquadLowShelf, -15.0f, 151.0f, 1.0f, fs);
}

void HaldenKV30Kernel::updateCutMaster()
{
    if (!designed()) return;
    const float fs = sampleRate();
    if (cutOffMaster)
    {
        const float c = std::pow(cut1, 4.1f);
        setBiquad(cutHigh, TK::designBiquadHighShelf, TK::dbToGain(15.0f), -15.0f * c, 1730.0f, 1.61f, fs);
        setBiquad(cutLow, TK::designBiquadLowShelf, 6.5f * c, 136.0f, 1.0f, fs);
    }
    else
        setBiquad(cutLow, TK::designBiquadLowShelf, 8.0f * master1 - 8.0f, 130.0f, 1.0f, fs);
    updateChannel1Chains();
}

// Channel 1's sections in series as chunked systems in the coupled form, their gains taken in: the input
// sections with the power curve's drive, then the level, with Cut Master on its low shelf and Master 1,
// and the voicing (its third section with Top Boost) with the power curve's level restored; after the power
// section, with Cut Master off the bright shelf, the trim and the Cut shelves, then the final shelf and the
// output level. A section a setting leaves out is a pass-through, so that Top Boost keeps the other
// sections' states.
void HaldenKV30Kernel::updateChannel1Chains()
{
    if (!designed()) return;
    const auto design = [](auto& run, const auto& sections, double gain)
    {
        auto system = TK::biquadSeriesSystem(sections, gain);
        TK::coupleSectionStates(system);
        run.design(system);
    };
    const TK::BiquadSection pass{};
    design(inputRun, channel1Input, 1.0 / double(powerCurveLevel));
    const double level = TK::dbToGain(topBoost ? 15.5f : 20.0f), master = TK::dbToGain(30.0f);
    const std::array<TK::BiquadSection, 4> voicing{cutOffMaster ? pass : cutLow, channel1Voicing[0],
                                                   channel1Voicing[1], topBoost ? channel1Voicing[2] : pass};
    design(voicingRun, voicing,
           double(powerCurveLevel) * level * master * (cutOffMaster ? 1.0 : double(master1)));
    const std::array<TK::BiquadSection, 4> output{cutOffMaster ? cutOffBright : pass,
                                                  cutOffMaster ? cutLow : pass, cutOffMaster ? cutHigh : pass,
                                                  finalShelf};
    const float outputLevel = outputGainB * TK::dbToGain(16.5f) * 0.28f;
    design(outputRun, output, double(outputLevel) * (cutOffMaster ? double(TK::dbToGain(-15.0f)) : 1.0));
}

// The TWD gain network: the Gain 2 pot between two 100 Ohm ends, its grid current the port; designed for
// four times the rate it runs at.
void HaldenKV30Kernel::updateGain2NetworkTwd()
{
    if (!designed()) return;
    const double t = gain2Taper(), a = 1e6 * t, b = 1e6 * (1.0 - t);
    const double c = (a + 100.0) * b + 100.0 * a, d = 2e-8 * c, cg = 1.22e-10 * c;
    NonlinearPortStage<3>::Network net;
    net.A = {{{float(-(b + 100.0) / d), float(-b / d), 0.0f},
              {float(-b / cg), float(-(a + b) / cg), 0.0f},
              {0.0f, 0.0f, -17730.498f}}};
    net.B = {{{float((b + 100.0) / d)}, {float(b / cg)}, {0.0f}}};
    net.c = {5e7f, 8.1967217e9f, 8.3333335e9f};
    net.d = {-1.0f, -1.0f, -1.0f};
    net.e = {1.0f};
    twdNetwork.design(net, 4.0f * preampRate());
}

void HaldenKV30Kernel::updateGain2ShelvesTwd()
{
    if (!designed()) return;
    const float fs = sampleRate(), t = gain2Taper(), u = 1.0f - std::pow(t, 0.23f);
    setBiquad(twdShelves[0], TK::designBiquadLowShelf, 8.0f * (1.0f - t), 247.0f, 1.0f, fs);
    setBiquad(twdShelves[1], TK::designBiquadLowShelf, 3.5f * u, 356.0f, 1.0f, fs);
    setBiquad(twdShelves[2], TK::designBiquadHighShelf, -15.0f * u, 4500.0f, 0.25f, fs);
}

// The HI gain stage: the Gain 2 pot into a grid whose cathode is bypassed by Gain Boost's resistance;
// the port is the grid current, read against the grid-cathode voltage. Designed for four times the rate
// it runs at; both Color curves get the design.
void HaldenKV30Kernel::updateGain2NetworkHi()
{
    if (!designed()) return;
    const double s = std::pow(double(gain2Taper()), 0.77), p1 = 1e6 * s, p2 = 1e6 * (1.0 - s);
    const double d = (p1 + 100.0) * p2 + 100.0 * p1, e = 2.5e-10 * 220000.0 * 470000.0 * d;
    const double k = gainBoost ? 1687.5 : 4500.0, f = k + 10000.0, g = 1.5e-5 * (1500.0 * k + 1.5e7);
    NonlinearPortStage<5>::Network net;
    net.A[0] = {-333.6557f, -227.27274f, -333.6557f, 0.0f, 0.0f};
    net.A[1] = {-9090.909f, -9090.909f, -9090.909f, 0.0f, 0.0f};
    net.A[2] = {
        float(-690000.0 * d / e), -18181.818f,
        float(-(220000.0 * d + 470000.0 * (100.0 * p1 + (p1 + 100.0) * p2 + 220000.0 * (p2 + 100.0))) / e),
        float(p2 / (2.5e-10 * d)), 0.0f};
    net.A[3] = {0.0f, 0.0f, float(p2 / (4.7e-11 * d)), float(-(p1 + p2) / (4.7e-11 * d)), 0.0f};
    net.A[4] = {0.0f, 0.0f, 0.0f, 0.0f, float(-(f + 1500.0) / g)};
    net.B = {{{333.6557f}, {9090.909f}, {float(690000.0 * d / e)}, {0.0f}, {0.0f}}};
    net.c = {0.0f, 0.0f, -4e9f, 2.1276596e10f, float(1500.0 * k / g)};
    net.d = {0.0f, 0.0f, 1.0f, -1.0f, float(-k / f)};
    net.f = float(-10000.0 * k / f);
    for (NonlinearPortStage<5>& stage : hiGain)
        stage.design(net, 4.0f * preampRate());
}

// The HI second stage with its Color's coupling capacitance, then its operating point.
void HaldenKV30Kernel::updateSecondStageHi()
{
    if (!designed()) return;
    const double cc = colorMode == hi2 ? 8.5e-12 : 1e-12;
    constexpr double row[3] = {-1.1399965e-6, -7.7651936e-7, -1.5034736e-6};
    NonlinearPortStage<3>::Network net;
    net.A = {{{-123.883675f, -84.38453f, -56.999825f},
              {-3375.3813f, -5197.7241f, -1553.0388f},
              {float(row[0] / cc), float(row[1] / cc), float(row[2] / cc)}}};
    net.B = {{{123.883675f}, {3375.3813f}, {float(3.2429998e11 / (cc * hiSecondScale))}}};
    net.c = {0.0f, 0.0f, float(-1.0 / cc)};
    net.d = {float(row[0]), float(row[1]), float(row[2])};
    net.e = {1.1399965e-6f};
    net.f = -1.0f;
    hiSecond.design(net, 4.0f * preampRate());
}

void HaldenKV30Kernel::updateGain2Shelves()
{
    if (!designed()) return;
    const float fs = sampleRate(), t = gain2Taper();
    setBiquad(gainLowShelf, TK::designBiquadLowShelf, 3.0f * t, 130.0f, 1.0f, fs);
    setBiquad(gainHighShelf, TK::designBiquadHighShelf, 3.0f * t - 9.0f, 1000.0f, 0.6f, fs);
}

// The rests the stages hold in silence, solved on their networks and tables: the preamp then starts
// silent wherever it is loaded, and the last triode's rest value is taken off its output so that the
// filters after it see no step.
void HaldenKV30Kernel::solveChannel1Rest()
{
    if (!designed()) return;
    const float u1 = firstSupply - firstLoad * firstStage.lookup(0.0f);
    volumeRest = volume.restAt({u1});
    const float w = volume.outputAt(volumeRest);
    // The second stage's cathode holds 1500 Ohm times its current; the grid drive follows the cathode.
    const TK::BreakpointTable& t3 = second.portTable();
    const auto drive = [w](double i)
    {
        const double a = 1.0 + (secondCathodeOhms * i - 1.0) * cathodeShare;
        const double f = a < 0.0001 ? 10000.0 : 1.0 / a;
        return float((w + secondBias) * f - secondBias);
    };
    double lo = t3.entries[0].y, hi = t3.entries[t3.count - 1].y;
    for (int round = 0; round < 80; ++round)
    {
        const double mid = 0.5 * (lo + hi);
        (double(t3.lookup(drive(mid))) > mid ? lo : hi) = mid;
    }
    const double i = 0.5 * (lo + hi);
    secondRest = {{float(secondCathodeOhms * i)}, {drive(i), secondSupply}, drive(i), float(i)};
    stageOffset = second.outputAt(secondRest);
}

void HaldenKV30Kernel::solveChannel2Rest()
{
    if (!designed()) return;
    const float a0 = triodeA.lookup(0.0f);
    twdRest = twdNetwork.restAt({a0});
    twdShelfRest = twdNetwork.outputAt(twdRest);
    twdOutputRest = triodeD.lookup(twdShelfRest);
    NonlinearPortStage<5>& stage = hiGain[colorMode == hi2 ? 1 : 0];
    hiRest = stage.restAt({a0});
    const float y = stage.outputAt(hiRest);
    const float drives[2] = {3.16f * triodeB.lookup(y), 3.16f * TK::dbToGain(2.0f) * triodeC.lookup(y)};
    for (int boost = 0; boost < 2; ++boost)
    {
        hiSecondRest[size_t(boost)] = hiSecond.restAt({drives[boost]});
        hiOutputRest[size_t(boost)] = triodeD.lookup(hiSecond.outputAt(hiSecondRest[size_t(boost)]));
    }
}

void HaldenKV30Kernel::loadChannel1OperatingPoint()
{
    if (!isPrepared()) return;
    volume.load(volumeRest);
    second.load(secondRest);
    triodeSums.valid = false;
}

void HaldenKV30Kernel::loadTwdOperatingPoint()
{
    if (!isPrepared()) return;
    twdNetwork.load(twdRest);
    twdShelf.settle(twdShelfRest);
}

void HaldenKV30Kernel::loadHiOperatingPoint()
{
    if (!isPrepared()) return;
    hiGain[colorMode == hi2 ? 1 : 0].load(hiRest);
    hiShelf.settle(double(triodeA.lookup(0.0f)));
}

void HaldenKV30Kernel::loadChannel2OperatingPoint()
{
    if (!isPrepared()) return;
    loadTwdOperatingPoint();
    loadHiOperatingPoint();
    hiSecond.load(hiSecondRest[gainBoost ? 1 : 0]);
}

// The preamp half.

void HaldenKV30Kernel::processPreamp(const float* in, float* out, int n)
{
    const float trimDb = channel2 ? (colorMode == twd ? -7.5f : -4.5f) : (topBoost ? -5.5f : -7.0f);
    applyBlockGain(in, out, n, inputGain * TK::dbToGain(trimDb));
    TK::limitInput(out, n);
    if (channel2)
        runChannel2(out, n);
    else
        runChannel1(out, n);
}

// The first triode (its current read straight from its table: its state reaches nothing), the Volume 1
// network and the second triode, whose grid drive is scaled by its cathode's charge.
void HaldenKV30Kernel::runChannel1(float* x, int n)
{
    preamp4x.process(x, workBuffer(), n, preampCode(), [this](float* s, int count) { runTriodes(s, count); });
    tone1Run.process(x, x, n);
}

VANTOR_LATENCY_BOUND void HaldenKV30Kernel::runTriodes(float* s, int n)
{
    const float drive = topBoost ? 3.5f : 1.0f, offset = stageOffset;
    const bool muted = volume1 <= minimumVolume;
    // The first triode, eight or four samples a read.
    int i = 0;
    for (; i + 8 <= n; i += 8)
        TK::Simd::store(s + i, firstSupply - firstLoad * firstStage.lookup(TK::Simd::load(s + i) * drive));
    for (; i + 4 <= n; i += 4)
        TK::storeFloat4(s + i, firstSupply - firstLoad * firstStage.lookup(TK::loadFloat4(s + i) * drive));
    for (; i < n; ++i)
        s[i] = firstSupply - firstLoad * firstStage.lookup(s[i] * drive);
    auto vol = volume.stepper();
    auto sec = second.stepper();
    // The second stage's table is not folded (its series term is 0): read from its grid.
    CathodeLoop loop(sec, secondPlate, secondPlateCells.get(), secondSupply, triodeSums);
    // The grid current walks from the cell of the last read (from the first at a run's start): at these
    // rates a step or two.
    int32_t cell = 0;
    VolumeChain grid(vol, cell, triodeSums);
    // The grid's values run three samples ahead of the cathode loop's steps, so that their chains overlap.
    float w0 = n > 0 ? grid.step(s[0]) : 0.0f, w1 = n > 1 ? grid.step(s[1]) : 0.0f,
          w2 = n > 2 ? grid.step(s[2]) : 0.0f;
    for (i = 0; i + 3 < n; ++i)
    {
        const float next = grid.step(s[i + 3]);
        const float y = loop.step(w0);
        s[i] = muted ? 0.0f : y - offset;
        w0 = w1;
        w1 = w2;
        w2 = next;
    }
    for (; i < n; ++i)
    {
        const float y = loop.step(w0);
        s[i] = muted ? 0.0f : y - offset;
        w0 = w1;
        w1 = w2;
    }
    grid.keep(triodeSums);
    volume.keep(vol);
    loop.keep(triodeSums);
    triodeSums.valid = true;
    second.keep(sec);
}

void HaldenKV30Kernel::runChannel2(float* x, int n)
{
    colorShelf.process(x, x, n);
    if (colorMode == twd)
        runTwd(x, n);
    else
        runHi(x, n);
    low150.process(x, x, n);
    highpass.process(x, x, n);
    tone2Run.process(x, x, n);
    for (TK::BiquadSection* s : {&peak1600, &gainLowShelf, &gainHighShelf, &low269})
        s->process(x, x, n);
    if (colorMode == twd) twdTopShelf.process(x, x, n);
}

void HaldenKV30Kernel::runHi(float* x, int n)
{
    colorFilter.process(x, x, n);
    preamp4x.process(x, workBuffer(), n, preampCode(),
                     [this](float* s, int count)
                     {
                         triodeA.process(s, s, count);
                         hiShelf.process(s, s, count);
                         runPortStage(hiGain[colorMode == hi2 ? 1 : 0], s, count);
                         if (gainBoost)
                         {
                             triodeC.process(s, s, count);
                             applyBlockGain(s, count, TK::dbToGain(2.0f));
                         }
                         else
                             triodeB.process(s, s, count);
                         applyBlockGain(s, count, 3.16f);
                         runPortStage(hiSecond, s, count);
                         triodeD.process(s, s, count);
                         addOffset(s, count, -hiOutputRest[gainBoost ? 1 : 0]);
                     });
    if (colorMode == hi1) hiPeak.process(x, x, n);
    applyBlockGain(x, n, hiOutputGain);
}

void HaldenKV30Kernel::runTwd(float* x, int n)
{
    applyBlockGain(x, n, TK::dbToGain(gainBoost ? 7.0f : 3.0f));
    preamp4x.process(x, workBuffer(), n, preampCode(),
                     [this](float* s, int count)
                     {
                         triodeA.process(s, s, count);
                         runPortStage(twdNetwork, s, count);
                         twdShelf.process(s, s, count);
                         triodeD.process(s, s, count);
                         addOffset(s, count, -twdOutputRest);
                     });
    for (TK::BiquadSection& s : twdShelves)
        s.process(x, x, n);
    applyBlockGain(x, n, twdOutputGain);
}

// The power-amp half.

void HaldenKV30Kernel::processPowerAmp(float* x, int n)
{
    if (!channel2)
        runChannel1Power(x, n);
    else
        addReverbSend(spring, x, scratchBuffer(0), n, reverbSend2);
    applyFade(x, n);
    power.process(x, workBuffer(), n, powerAmpOversampling());
    if (!channel2)
    {
        outputRun.process(x, x, n);
        return;
    }
    if (colorMode == twd)
        TK::processInSeries(x, x, n, twdBright, finalShelf);
    else
        finalShelf.process(x, x, n);
    const float h = colorMode == twd ? 7.0f : 2.0f;
    applyBlockGain(x, n, outputGainB * TK::dbToGain(h) * 0.71f);
    applyBlockGain(x, n, TK::dbToGain(1.0f));
}

void HaldenKV30Kernel::runChannel1Power(float* x, int n)
{
    addReverbSend(spring, x, scratchBuffer(0), n, reverbSend1);
    inputRun.process(x, x, n);
    // The power curve at 15 dB under the signal's level (the chains around it take and give the level),
    // its rest value taken off so that silence stays silent; at 4x exactly when the preamp is oversampled.
    powerCurve4x.process(x, workBuffer(), n, preampCode(),
                         [this](float* s, int count) { runPowerCurve(s, count); });
    voicingRun.process(x, x, n);
}

VANTOR_LATENCY_BOUND void HaldenKV30Kernel::runPowerCurve(float* s, int n) const
{
    readCurveBlock(powerCurve, s, n, 0.0f, powerCurveRest);
}

// The channel's gain, faded in from wherever the smoother stands, then the power section's drive.
void HaldenKV30Kernel::applyFade(float* x, int n)
{
    const float k = channel2 ? (colorMode == twd ? 13.5f : 17.5f) : -1.38f;
    const float target = powerGainA * TK::dbToGain(k);
    // Once the smoother rests on its target (a tick leaves its state as it was), every sample's gain is
    // that tick's.
    TK::FirstOrderSection fade = smoother;
    const float first = fade.tick(target);
    if (fade.s[0] == smoother.s[0])
        for (int i = 0; i < n; ++i)
            x[i] *= first;
    else
    {
        x[0] *= first;
        for (int i = 1; i < n; ++i)
            x[i] *= fade.tick(target);
    }
    smoother.s[0] = fade.s[0];
    applyBlockGain(x, n, TK::dbToGain(-30.0f));
}

} // namespace QN::ZRB::FX::VN3
