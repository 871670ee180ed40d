#pragma once

#include "dsp/amps/framework/KorenPentode.h"
#include "dsp/amps/framework/PredictedPushPullStep.h"
#include "dsp/amps/framework/PushPullCircuitSolver.h"
#include "dsp/blocks/filters/CircuitModel.h"

#include <array>
#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// What makes one amplifier's pentode output section: its diodes, its valves and its supply.
struct PentodePushPullNumbers
{
    std::array<double, 3> diodeOhms; // on-resistance of the supply diode and of each side's grid diode
    float currentMultiplier;         // valves per side: each side's plate current is this times one valve's
    float kp, mu, kvb, kg1, exponent; // the pentode law
    double tolerance;                 // amperes, on both plate-current residuals and their steps
    float supplyPeak;                 // volts: the supply input is supplyPeak |sin(phase)|
    float bias;                       // volts on the bias input
    float inputLimit;                 // volts: the signal is held within +-inputLimit (not a number: 0)
    float restPhase;                  // the mains phase the rest state starts from
};

// A push-pull pentode output section as one circuit of 16 states, solved per sample: inputs [supply,
// signal, bias, 0]; port voltages [supply diode, Vg1k of side 1, Vg1k of side 2, Vpk of side 1, Vg2k of
// side 1, Vpk of side 2, Vg2k of side 2]; currents [supply diode, grid diode of side 1, of side 2, plate
// current of side 1, of side 2]. The diodes conduct through their on-resistances only while their port
// voltage is positive and are solved exactly for each conduction set; the two plate currents by Newton
// steps in single precision from their extrapolation over the last four samples (first one step with the
// diodes held in the last sample's pattern, which settles nearly every sample), a sample those do not
// settle by the damped iteration in double. The supply is the rectified mains, its phase advancing by 100 pi per
// second. The owner writes the continuous system into circuit() (its amplifier's network at its
// controls), then calls discretize; the state is kept across redesigns. Running allocates nothing.
class PentodePushPullStage
{
public:
    using Model = TK::CircuitModel<16, 4, 5, 7>;
    static constexpr int supplyDiode = 0, plate1 = 3, plate2 = 4; // current columns

    explicit PentodePushPullStage(const PentodePushPullNumbers& numbers);

    void allocate();
    void release();
    bool isReady() const { return model.isReady() && pentode.ready; }

    Model& circuit() { return model; }
    const Model& circuit() const { return model; }

    // The trapezoidal rule at `rate`, the diodes' conduction sets and the mains phase increment.
    void discretize(double rate);

    // The rest state: the DC operating point with the supply held at its peak, at the rest phase. It
    // depends on the circuit's DC paths alone, not on what only passes signal. It leaves the discrete
    // matrices at DC: discretize follows.
    void findRest();
    void loadRest();

    // In place: signal in, the circuit's output row out.
    void process(float* samples, int n);
    // The same with every sample solved in double by the damped Newton solve from the last sample's
    // currents: the reference the single-precision step plays as.
    void processSolvingExactly(float* samples, int n);

    // The plate-current law of one side at its control-grid, plate and screen voltages, times the
    // multiplier, with its derivatives over them.
    template <typename Real> struct SideCurrentIn
    {
        Real current = 0, perGrid = 0, perPlate = 0, perScreen = 0;
    };
    using SideCurrent = SideCurrentIn<double>;
    SideCurrent side(double grid, double plate, double screen) const
    {
        return sideIn<double>(grid, plate, screen);
    }
    // The same in Real arithmetic. In single precision (the single-precision solve's law) each table's
    // position is one multiply-add on the variable it reads, its scale and offset folded into the law's
    // constants, and the products are grouped so that the chain from the voltages to the currents is short.
    template <typename Real> SideCurrentIn<Real> sideIn(Real grid, Real plate, Real screen) const;

    float phase() const { return mainsPhase; }
    float phaseIncrement() const { return mainsIncrement; }
    const PentodePushPullNumbers& numbers() const { return values; }

private:
    static PushPullCircuitLayout layout(const PentodePushPullNumbers& numbers);
    TubeCurrents<7> tubes(const std::array<double, 7>& v) const;
    float heldSignal(float signal) const;
    void solveOperatingPoint();
    void storeRest();

    // A float table read at a position on its grid, inside [0, last).
    struct GridCurve
    {
        const float* table = nullptr;
        float scale = 0, last = 0; // the grid's points per unit, and the last cell's end
        float read(float t, float& slope) const;
        bool holds(float t) const;
    };
    // The single-precision law's numbers, worked out when the tables are made: the knee's position is
    // kneePerU u + kneeAt0 for u = grid / screen, the power read's (powerPerSoft screen) soft + powerAt0,
    // the arctangent's arcPerPlate plate + arcAt0.
    struct SingleLaw
    {
        GridCurve knee, power, arctangent;
        float kneePerU = 0, kneeAt0 = 0, powerPerSoft = 0, powerAt0 = 0, arcPerPlate = 0, arcAt0 = 0;
        float kp = 0, inverseMu = 0, inverseKp = 0, inverseKvb = 0, scale = 0;
    };
    void prepareSingleLaw();

    PentodePushPullNumbers values;
    Model model;
    KorenPentode pentode;
    SingleLaw single;
    PushPullCircuitSolver<7> solver;
    float mainsPhase = 0.0f, mainsIncrement = 0.0f;
    PredictedPushPullStep<16, 7, 32, true, true> predicted;
    struct Rest
    {
        std::array<double, 16> x{};
        std::array<double, 4> u{};
        std::array<double, 5> i{};
        float phase = 0.0f;
    } rest;
};

template <>
PentodePushPullStage::SideCurrentIn<float> PentodePushPullStage::sideIn<float>(float grid, float plate,
                                                                               float screen) const;

} // namespace QN::ZRB::FX::VN3
