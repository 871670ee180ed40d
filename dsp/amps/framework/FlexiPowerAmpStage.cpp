#include "dsp/amps/framework/FlexiPowerAmpStage.h"

#include "dsp/amps/framework/ChildLangmuir.h"
#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/rate/HalfbandStage.h"

#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float settleSeconds = 2.0f; // the longest the supply may take to come to rest

// The fitted tube curves of a member, computed once per process and shared by
// every stage of that member.
const PowerTubeCurves& sharedCurves(const FlexiPowerAmpMember& member)
{
    static std::mutex mutex;
    static std::map<const FlexiPowerAmpMember*, PowerTubeCurves> curves;
    const std::lock_guard lock(mutex);
    auto it = curves.find(&member);
    if (it == curves.end())
        it = curves
                 .emplace(&member, member.measuredTube ? measuredPowerTubeCurves(*member.measuredTube, member.tablePoints)
                                                       : fitPowerTubeCurves(member.tube, member.tablePoints))
                 .first;
    return it->second;
}

float portLaw(const FlexiPowerAmpMember& m, float v)
{
    if (v < m.portCutIn)
        return 0.0f;
    return m.portLaw == FlexiPowerAmpMember::PortLaw::diodePair ? TK::diodeCurrent(0, v / m.portDivisor)
                                                                 : childLangmuirCurrent(m.childLangmuirType, v);
}

float prewarpedAngular(float hz, float fs) { return 2.0f * std::numbers::pi_v<float> * TK::prewarpFrequency(hz, fs); }
} // namespace

template <int N>
FlexiPowerAmpStage<N>::FlexiPowerAmpStage(const FlexiPowerAmpMember& m) : member(m), volume(m.volume)
{
    if (m.storesSettingsDirectly)
    {
        inputGain = m.inputGainDb;
        outputGain = m.outputGainDb;
        currentGainA = m.currentGainA;
        currentGainB = m.currentGainB;
        supplyVoltage = m.supplyVoltage;
    }
    else
    {
        setInputGainDb(m.inputGainDb);
        setOutputGainDb(m.outputGainDb);
        setCurrentGainA(m.currentGainA);
        setCurrentGainB(m.currentGainB);
        setSupplyVoltage(m.supplyVoltage);
    }
    for (auto& f : outputFilters)
        f.init();
    using Filters = FlexiPowerAmpMember::OutputFilters;
    outputFilterCount = m.outputFilters == Filters::shapedHighPass      ? 4
                        : m.outputFilters == Filters::highPassHighShelf ? 2
                        : m.outputFilters == Filters::none              ? 0
                                                                        : 1;
    TK::halfbandStateInit(upState);
    TK::halfbandStateInit(downState);
}

template <int N>
void FlexiPowerAmpStage<N>::setInputGainDb(float dB)
{
    inputGain = member.inputScale * TK::dbToGain(dB);
}

template <int N>
void FlexiPowerAmpStage<N>::setOutputGainDb(float dB)
{
    outputGain = member.outputScale * TK::dbToGain(dB);
}

template <int N>
void FlexiPowerAmpStage<N>::prepare()
{
    const PowerTubeCurves& curves = sharedCurves(member);
    const float* out[3][9];
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < 9; ++c)
            out[o][c] = curves.curve(o, c);
    const auto& t = member.tube;
    table.build(member.tablePoints, out[0], out[1], out[2], t.axis1.data(), t.axis2.data(), t.driveLo, t.driveHi);
    if (member.hasWaveshaper)
    {
        waveshaper.setTable(curves.curve(0, 4), member.tablePoints, t.driveLo, t.driveHi, 0.0f, 0.0f);
        waveshaperRest = waveshaper.lookup(0.0f);
    }

    circuit.allocate();
    combineTubeCurrents();
    setInitialState();
    keepRestState();

    std::vector<float> port(size_t(member.portPoints));
    for (int i = 0; i < member.portPoints; ++i)
        port[size_t(i)] = portLaw(member, member.portLo + (member.portHi - member.portLo) * float(i) /
                                                             float(member.portPoints - 1));
    portCurve.setUniformValues(port.data(), member.portPoints, member.portLo, member.portHi, 0.0f, 0.0f);
    ready = true;
}

template <int N>
void FlexiPowerAmpStage<N>::release()
{
    table.release();
    circuit.release();
    portCurve.release();
    work.init();
    waveshaper.release();
    ready = false;
}

template <int N>
void FlexiPowerAmpStage<N>::setMaxBlockSize(int frames)
{
    maxBlockSize = frames;
    TK::allocateSampleBuffer(work, 2 * frames);
}

template <int N>
void FlexiPowerAmpStage<N>::setSampleRate(float fs)
{
    sampleRate = fs;
    designOutputFilters();
    buildCircuit();
}

template <int N>
void FlexiPowerAmpStage<N>::designOutputFilters()
{
    const float fs = sampleRate;
    float b[2], a[1];
    if (member.outputFilters == FlexiPowerAmpMember::OutputFilters::none) return;
    if (member.outputFilters == FlexiPowerAmpMember::OutputFilters::highPass)
    {
        TK::bilinearFirstOrder(b, a, 0.0f, 1.0f, prewarpedAngular(member.highPassHz, fs), 1.0f, fs);
        outputFilters[0].setCoefficients(b, a);
        return;
    }
    TK::designPoleZeroFirstOrder(b, a, 0.0f, TK::prewarpFrequency(member.highPassHz, fs), 1.0f, fs);
    outputFilters[0].setCoefficients(b, a);
    if (member.outputFilters == FlexiPowerAmpMember::OutputFilters::poleZeroHighPass) return;
    if (member.outputFilters == FlexiPowerAmpMember::OutputFilters::highPassHighShelf)
    {
        TK::designOnePoleHighShelf(b, a, 1.0f, member.shelfDb, TK::prewarpFrequency(member.shelfHz, fs), fs);
        outputFilters[1].setCoefficients(b, a);
        return;
    }
    TK::designOnePoleHighShelf(b, a, 1.0f, 2.0f, 100.0f, fs);
    outputFilters[1].setCoefficients(b, a);
    TK::designOnePoleHighShelf(b, a, 1.0f, 2.4f, 8300.0f, fs);
    outputFilters[2].setCoefficients(b, a);
    const float h = prewarpedAngular(20000.0f, fs);
    TK::bilinearFirstOrder(b, a, h, 0.0f, h, 1.0f, fs);
    outputFilters[3].setCoefficients(b, a);
}

template <int N>
void FlexiPowerAmpStage<N>::buildCircuit()
{
    if (!circuit.ready || sampleRate <= 0.0f)
        return;
    circuit.clearContinuous();
    for (int e = 0; e < member.aCount; ++e)
        circuit.A[size_t(member.a[size_t(e)].row)][size_t(member.a[size_t(e)].column)] = member.a[size_t(e)].value;
    for (const auto& entry : member.b)
        if (entry.value != 0.0f) circuit.B[size_t(entry.row)][size_t(entry.column)] = entry.value;
    circuit.P[0] = member.p0;
    circuit.Cp[0] = -1.0f;
    circuit.Dp[0] = 1.0f;
    circuit.K0 = member.k0;
    circuit.discretize(oversampling ? 2.0f * sampleRate : sampleRate);
    portCurve.applySeriesResistance(circuit.K);
    combineTubeCurrents();
    if (member.givenRestState)
    {
        setInitialState();
        keepRestState();
    }
    else
        settleCircuit();
}

// u = gain·tube enters the port voltage as Dp·u and, through the step's input sum, as portBd·u.
template <int N>
void FlexiPowerAmpStage<N>::combineTubeCurrents()
{
    const auto& c = circuit;
    table.combineCurrents((c.portBd[1] + c.Dp[1]) * currentGainA, (c.portBd[2] + c.Dp[2]) * currentGainB);
}

// Runs the circuit without drive from the member's initial state until it holds
// still, and keeps where it rests and what the tubes give there.
template <int N>
void FlexiPowerAmpStage<N>::settleCircuit()
{
    setInitialState();
    restOutput = 0.0f;
    std::array<float, 64> silence{};
    const float rate = oversampling ? 2.0f * sampleRate : sampleRate;
    for (int done = 0; done < int(settleSeconds * rate); done += int(silence.size()))
    {
        const auto before = circuit.X;
        silence.fill(0.0f);
        stepCircuit(silence.data(), int(silence.size()), 1.0f, false);
        bool still = true;
        for (int i = 0; i < N; ++i)
            still = still && std::fabs(circuit.X[size_t(i)] - before[size_t(i)]) <=
                                 1e-7f * std::fabs(before[size_t(i)]);
        if (still)
            break;
    }
    keepRestState();
}

template <int N>
void FlexiPowerAmpStage<N>::keepRestState()
{
    restX = circuit.X;
    restU = circuit.previousU;
    restPortCurrent = circuit.portCurrent;
    float tube[3];
    table.lookup(0.0f, firstTableInput(restX), secondTableInput(restX), tube);
    restOutput = tube[0];
}

template <int N>
void FlexiPowerAmpStage<N>::restoreRestState()
{
    circuit.X = restX;
    tableStatesKept = restX;
    circuit.previousU = restU;
    circuit.portCurrent = restPortCurrent;
    keptO2 = 0.0f;
}

template <int N>
void FlexiPowerAmpStage<N>::setInitialState()
{
    for (int i = 0; i < N; ++i)
        circuit.X[size_t(i)] = member.initialState[size_t(i)];
    tableStatesKept = circuit.X;
    for (int i = 0; i < 3; ++i)
        circuit.previousU[size_t(i)] = member.initialInput[size_t(i)];
    if (member.initialInputIsSupply)
        circuit.previousU[0] = supplyVoltage;
    circuit.portCurrent = member.initialPortCurrent;
    keptO2 = 0.0f;
}

template <int N>
void FlexiPowerAmpStage<N>::reset()
{
    if (!member.resetKeepsCircuit)
    {
        restoreRestState();
        TK::halfbandStateInit(upState);
        TK::halfbandStateInit(downState);
    }
    for (auto& f : outputFilters)
        f.clearState();
}

template <int N>
void FlexiPowerAmpStage<N>::setOversampling(bool on)
{
    if (on != oversampling)
    {
        oversampling = on;
        buildCircuit();
        if (!on)
        {
            TK::halfbandStateInit(upState);
            TK::halfbandStateInit(downState);
        }
    }
    else if (!on && member.clearsOversamplerWhenOffAlways)
    {
        TK::halfbandStateInit(upState);
        TK::halfbandStateInit(downState);
    }
}

// Each step is one chain: the states feed the port voltage, the port current the next states. The tube
// table reads the node voltages of the step before (one sample at the circuit's rate late, where the
// supply moves over milliseconds), so that its read, the longest part of a step, overlaps the last step's
// port read rather than following it; its currents join the chain at the port voltage and the next
// states. The port voltage Cp·t + Dp·u is therefore read straight from the states and
// inputs (the circuit's port read-out), everything in it that the tube currents do not change is summed
// before the table is read, and the tube currents' share of it is the table's fourth output (see
// combineTubeCurrents), read with the other three; the rest runs beside the chain. The coefficients are
// copied to locals, and the samples are declared apart from everything else, so that the compiler keeps
// them in registers rather than reloading them after every output store. The first input is the supply
// at every step after the first, so its terms are summed once for the block.
template <int N>
template <bool Oversampled, bool SummedSecondInput>
void FlexiPowerAmpStage<N>::runCircuit(float* __restrict samples, int frames, float drive)
{
    // The state updates run on all four rows at once: per row they are the same sums in the same order.
    // With a row to spare (N < 4) the port voltage is summed in row N, its terms in its own order.
    using Rows = TK::Float4;
    constexpr bool portRow = N < 4;
    const auto rows = [](auto entry) { return Rows{entry(0), entry(1), entry(2), entry(3)}; };
    auto& c = circuit;
    const auto portX = c.portAd, portU = c.portBd;
    const float portI = c.portW;
    const auto withPort = [](Rows states, float port)
    {
        if constexpr (portRow)
            states[N] = port;
        return states;
    };
    const size_t s1 = size_t(member.tableStates[0]), s2 = size_t(member.tableStates[1]);
    // The summed form's terms: the second state, and the previous sample's o2 times its gain.
    [[maybe_unused]] const size_t summed = SummedSecondInput ? size_t(member.summedState) : 0;
    [[maybe_unused]] const float o2Gain = member.previousO2Weight * currentGainB;
    [[maybe_unused]] float previousO2 = member.keepsPreviousO2 ? keptO2 : 0.0f;
    std::array<Rows, N> AdColumn{};
    for (int j = 0; j < N; ++j)
        AdColumn[size_t(j)] = withPort(rows([&](int r) { return r < N ? c.Ad[size_t(r)][size_t(j)] : 0.0f; }),
                                       portX[size_t(j)]);
    const auto BdColumn = [&](int input) { return rows([&](int r) { return r < N ? c.Bd[size_t(r)][size_t(input)] : 0.0f; }); };
    const Rows Bd0 = BdColumn(0), Bd1 = BdColumn(1), Bd2 = BdColumn(2);
    const Rows W = withPort(rows([&](int r) { return r < N ? c.W[size_t(r)] : 0.0f; }), portI);
    const auto Dp = c.Dp;
    const float supply = supplyVoltage, gainA = currentGainA, gainB = currentGainB, rest = restOutput;
    Rows X = rows([&](int r) { return c.X[size_t(r)]; });
    Rows tableX = rows([&](int r) { return r < N ? tableStatesKept[size_t(r)] : 0.0f; });
    auto previousU = c.previousU;
    float i = c.portCurrent;
    const TK::BreakpointTable::Entry* cell = portCurve.walkStart(portCell);
    // One step from the drive x to its output, given what the first input sum gives the port voltage and
    // the states.
    const auto step = [&](float x, float supplyToPort, Rows supplyToStates) __attribute__((always_inline))
    {
        // What the states and the inputs give, before the tube currents are known.
        const float inputsToPort = portU[1] * previousU[1] + portU[2] * previousU[2];
        Rows t = W * i + withPort(supplyToStates, supplyToPort);
        float p;
        if constexpr (portRow)
        {
            t += withPort(Rows{}, inputsToPort);
#pragma GCC unroll 4
            for (int j = 0; j < N; ++j)
                t += AdColumn[size_t(j)] * X[j];
            p = t[N];
        }
        else
        {
            p = portI * i + supplyToPort + inputsToPort;
#pragma GCC unroll 4
            for (int j = 0; j < N; ++j)
                t += AdColumn[size_t(j)] * X[j];
#pragma GCC unroll 4
            for (int r = 0; r < N; ++r)
                p += portX[size_t(r)] * X[r];
        }

        float second = tableX[s2];
        if constexpr (SummedSecondInput) second = (second + tableX[summed]) + o2Gain * previousO2;
        const SolvedNonlinearityTable::Read tube = table.read(x, tableX[s1], second);
        tableX = X;
        const TK::Float4 outputs = tube.outputs();
        if constexpr (SummedSecondInput)
            previousO2 = outputs[2];
        i = portCurve.lookupNear(p + outputs[3], cell);
        const float uA = gainA * outputs[1], uB = gainB * outputs[2];
        const float sumA = uA + previousU[1], sumB = uB + previousU[2];
        X = (t + (Bd1 * sumA + Bd2 * sumB)) + W * i;
        previousU = {supply, uA, uB, 0.0f};
        return outputs[0] - rest;
    };
    const float firstToPort = portU[0] * (supply + previousU[0]) + Dp[0] * supply;
    const Rows firstToStates = Bd0 * (supply + previousU[0]);
    const float steadyToPort = portU[0] * (supply + supply) + Dp[0] * supply;
    const Rows steadyToStates = Bd0 * (supply + supply);
    if constexpr (Oversampled)
    {
        // Both steps of a sample between the half-band interpolation and decimation (halfbandUpsample2x,
        // halfbandDownsample2x), their states held in registers.
        TK::HalfbandStage up(upState.values), down(downState.values);
        const auto twoSteps = [&](int n, float toPort, Rows toStates) __attribute__((always_inline))
        {
            const TK::HalfbandStage::Lanes pair = up.up(samples[n] * drive);
            const float early = step(pair[0], toPort, toStates);
            samples[n] = down.down(early, step(pair[1], steadyToPort, steadyToStates));
        };
        if (frames > 0)
            twoSteps(0, firstToPort, firstToStates);
        for (int n = 1; n < frames; ++n)
            twoSteps(n, steadyToPort, steadyToStates);
        up.store(upState.values);
        down.store(downState.values);
    }
    else
    {
        if (frames > 0)
            samples[0] = step(samples[0] * drive, firstToPort, firstToStates);
        for (int n = 1; n < frames; ++n)
            samples[n] = step(samples[n] * drive, steadyToPort, steadyToStates);
    }
    for (int r = 0; r < N; ++r)
    {
        c.X[size_t(r)] = X[r];
        tableStatesKept[size_t(r)] = tableX[r];
    }
    c.previousU = previousU;
    c.portCurrent = i;
    portCell = portCurve.cellOf(cell);
    if constexpr (SummedSecondInput)
        keptO2 = previousO2;
}

template <int N>
void FlexiPowerAmpStage<N>::stepCircuit(float* samples, int frames, float drive, bool oversampled)
{
    const bool summed = member.summedState >= 0;
    if (oversampled)
        summed ? runCircuit<true, true>(samples, frames, drive)
               : runCircuit<true, false>(samples, frames, drive);
    else
        summed ? runCircuit<false, true>(samples, frames, drive)
               : runCircuit<false, false>(samples, frames, drive);
}

template <int N>
void FlexiPowerAmpStage<N>::process(float* buffer, int frames)
{
    if (frames <= 0)
        return;
    const float driveVolume = member.volumeLaw == FlexiPowerAmpMember::VolumeLaw::square ? volume * volume : volume;
    const float drive = driveVolume * inputGain;
    if (!runsCircuit())
        runWaveshaper(buffer, frames, drive);
    else
        stepCircuit(buffer, frames, drive, oversampling);

    for (int f = 0; f < outputFilterCount; ++f)
        outputFilters[size_t(f)].process(buffer, buffer, frames);
    TK::multiplyBy(buffer, outputGain, frames);
}

template <int N>
void FlexiPowerAmpStage<N>::runWaveshaper(float* buffer, int frames, float drive)
{
    TK::multiplyBy(buffer, drive, frames);
    int count = frames;
    float* samples = buffer;
    if (oversampling)
    {
        TK::halfbandUpsample2x(upState, buffer, work.data.get(), count);
        samples = work.data.get();
    }
    for (int k = 0; k < count; ++k)
        samples[k] = waveshaper.lookup(samples[k]) - waveshaperRest;
    if (oversampling)
        TK::halfbandDownsample2x(downState, work.data.get(), buffer, count);
}

template class FlexiPowerAmpStage<2>;
template class FlexiPowerAmpStage<3>;
template class FlexiPowerAmpStage<4>;

} // namespace QN::ZRB::FX::VN3
