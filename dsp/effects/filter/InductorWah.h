#pragma once

#include "dsp/effects/filter/WahResonance.h"

// The resonance of an inductor wah over its pedal travel. A transistor stage feeds back through the
// pedal pot, so the inductor's tank sees the capacitance C (1 + G h), h the share of the feedback the
// pot passes (1 at the heel, 0 at the toe): f = 1 / (2 pi sqrt(L C (1 + G h))). The tank's damping
// resistor, loaded further by the feedback, the inductor's series loss, its core loss and the stage's
// regeneration set Q; the stage's gain at resonance, rising as the capacitance falls and with Q, sets
// the peak gain. The heel and toe resonances fix G, the damping, the series loss and the gain law
// exactly; the other constants shape the travel between them.
struct InductorWah
{
    WahResonance heel, toe;
    double taper;           // the pot's log track: (e^(taper x) - 1) / (e^taper - 1), below 0 a reverse one
    double feedbackRise;    // the stage's gain growing as the wiper leaves the heel: h = (1 - t)(1 + rise t)
    double potLoad;         // divided by (1 + load t), the pot loaded by the stage's input
    double feedbackDamping; // the damping resistor's share grows by 1 + this (1 - h) as the feedback falls
    double gainWithQ;       // the peak gain in dB grows by this times 20 log10 Q
    double coreLoss = 0.0; // the core's hysteresis loss, a series resistance growing with f: adds this to 1/Q
    // The stage's regeneration, a conductance growing as f^2 across the tank: adds this (f / f toe)^2 to
    // 1/Q (negative: it undamps the tank).
    double regeneration = 0.0;
    // The stage's gain sagging where the pot loads it most, between heel and toe: this h (1 - h) dB.
    double midTravelGainDb = 0.0;
    // The track's linear share: the wiper t follows (1 - this) of the log track and this of the travel x.
    double linearShare = 0.0;
    // The stage's gain set by two resistors each in series with the pot's lower leg: h grows by
    // (1 + legGain t) / (1 + legLoad t), falling from the heel when -1 < legGain < legLoad <= 0.
    double legGain = 0.0, legLoad = 0.0;
    // Terms that follow the pedal's travel x itself rather than the wiper's share: this x added to 1/Q,
    // and this (x - 1) dB to the peak gain.
    double travelDamping = 0.0, travelGainDb = 0.0;

    // The resonance at pedal position x in [0, 1].
    WahResonance at(double x) const;
    WahResonanceTable table() const;
};
