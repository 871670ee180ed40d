#pragma once

#include "dsp/amps/british-crunch/ModalTriodeStage.h"
#include "dsp/amps/british-crunch/PentodePushPullStage.h"
#include "dsp/amps/british-crunch/TriodeCircuitStage.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The circuits of the two-channel head, each written as the continuous system of its stage: the two
// channel input stages, three gain stages, the stage that drives the tone stack, and the output section.
// Triode stages take [signal, supply] and give their plate (or the tone stack's output) as a node voltage
// with its DC level.
// The input and gain stages step their linear parts in modes, departing from their rests, and settle
// their currents in volts at their ports.
using SJ50LeadInput = ModalTriodeStage<10>;
using SJ50CleanInput = ModalTriodeStage<13>;
using SJ50GainStage = ModalTriodeStage<4>;
using SJ50FourthStage = ModalTriodeStage<3>;
// The tone stage reads one table for every tone setting, from its currents' extrapolation; it takes its
// linear step's rows four at a time, the preamp's loop running on the wide vector units.
using SJ50ToneStage = TriodeCircuitStage<7, true, 1, 32>;

inline constexpr double sj50InputSupply = 280.0, sj50StageSupply = 290.0;
// The port voltages the tone stage's table spans: the gain stages' grid axis reaching down to its deeper
// cut-off, the plate's wider swing; within 0.5 V of the rest's grid voltage (quiet playing) it solves.
inline constexpr TriodePortAxes sj50ToneStagePorts{-80.0, -8.0, 8.0, 24.0, 0.1, 0.5, 130.0, 290.0, 1.0, 0.5};

// The clean input stage's controls: the two Pre Gain tapers (its input also feeds the lead channel's Pre
// Gain pot), Bright and Crunch.
struct SJ50CleanControls
{
    double cleanTaper, leadTaper;
    bool bright, crunch;
};

// The lead input stage: the input coupling into the lead Pre Gain pot (sections gL and 1 - gL of 1 MOhm),
// its wiper through 470 kOhm into the grid; 1.82 kOhm cathode with a direct and a resistor-coupled
// bypass; 100 kOhm plate load, coupled into 1.47 MOhm.
void writeSJ50LeadInput(SJ50LeadInput::Circuit& c, double leadTaper);
// The clean input stage: the same input feeding both Pre Gain pots, the clean pot with its bright cap
// (in series with 2.2 MOhm when Bright is off, shorted when on) into the grid through the Crunch cap;
// the plate loaded by the Crunch resistors (470 kOhm, or 2.2 MOhm, and 39 kOhm with a cap, removed).
void writeSJ50CleanInput(SJ50CleanInput::Circuit& c, const SJ50CleanControls& controls);
// The second stage with its channel resistor (220 kOhm clean, open for the lead channel); the third and
// fourth stages.
void writeSJ50SecondStage(SJ50GainStage::Circuit& c, bool lead);
void writeSJ50ThirdStage(SJ50GainStage::Circuit& c);
void writeSJ50FourthStage(SJ50FourthStage::Circuit& c);
// The stage that drives the bass/mid/treble network: treble t and mid m linear in [0.001, 0.999], bass
// b the tapered bass; the output the treble pot's wiper.
void writeSJ50ToneStage(SJ50ToneStage::Circuit& c, double t, double m, double b);

// The output section at the presence and resonance resistances (ohms): a long-tailed pentode pair on
// the -52 V bias driven at the first grid, its plates on the primary's halves from the choke-filtered
// supply, each plate fed back to its grid's input through the Presence shunt and the Resonance bypass;
// the output is the load's voltage, coupled from between the plates.
void writeSJ50PowerStage(PentodePushPullStage::Model& m, double presenceOhms, double resonanceOhms);
extern const PentodePushPullNumbers sj50PowerNumbers;

// A stage's operating point: states, previous inputs, currents.
template <int N> struct SJ50Rest
{
    std::array<double, N> x{};
    std::array<double, 2> u{}, i{};
};

} // namespace QN::ZRB::FX::VN3
