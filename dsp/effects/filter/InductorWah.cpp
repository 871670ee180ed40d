#include "dsp/effects/filter/InductorWah.h"

#include <cmath>
#include <numbers>

namespace
{
double radians(double hz)
{
    return 2.0 * std::numbers::pi * hz;
}
} // namespace

WahResonance InductorWah::at(double x) const
{
    const double logTrack = std::abs(taper) < 1e-9 ? x : std::expm1(taper * x) / std::expm1(taper);
    const double t = (1.0 - linearShare) * logTrack + linearShare * x;
    const double h = (1.0 - t) * (1.0 + feedbackRise * t) / (1.0 + potLoad * t) * (1.0 + legGain * t) /
                     (1.0 + legLoad * t);
    // The capacitance the tank sees grows from C at the toe to C (1 + G) at the heel.
    const double g = (toe.hz / heel.hz) * (toe.hz / heel.hz) - 1.0;
    const double hz = toe.hz / std::sqrt(1.0 + g * h);

    // 1/Q = w L / R (1 + damping (1 - h)) + r / (w L) + core + regeneration (w / w toe)^2 + travel x:
    // L / R and r / L solved through heel and toe, from what the other terms leave of 1/Q there.
    const double wHeel = radians(heel.hz), wToe = radians(toe.hz), w = radians(hz);
    const auto fixedLoss = [&](double wAt, double xAt)
    { return coreLoss + regeneration * (wAt / wToe) * (wAt / wToe) + travelDamping * xAt; };
    const double heelLoss = 1.0 / heel.q - fixedLoss(wHeel, 0.0),
                 toeLoss = 1.0 / toe.q - fixedLoss(wToe, 1.0);
    const double toeDamping = 1.0 + feedbackDamping;
    const double det = wHeel / wToe - wToe * toeDamping / wHeel;
    const double lOverR = (heelLoss / wToe - toeLoss / wHeel) / det;
    const double rOverL = (wHeel * toeLoss - wToe * toeDamping * heelLoss) / det;
    const double q = 1.0 / (lOverR * w * (1.0 + feedbackDamping * (1.0 - h)) + rOverL / w + fixedLoss(w, x));

    // Peak gain: w^n Q^gainWithQ, n through heel and toe, the sag between them and the travel's share.
    const double qDb = gainWithQ * 20.0;
    const double n = (heel.gainDb - toe.gainDb - qDb * std::log10(heel.q / toe.q) + travelGainDb) /
                     (20.0 * std::log10(heel.hz / toe.hz));
    const double gainDb = toe.gainDb + n * 20.0 * std::log10(hz / toe.hz) + qDb * std::log10(q / toe.q) +
                          midTravelGainDb * h * (1.0 - h) + travelGainDb * (x - 1.0);
    return {hz, q, gainDb};
}

WahResonanceTable InductorWah::table() const
{
    WahResonanceTable rows{};
    for (int i = 0; i < wahPositions; ++i)
        rows[size_t(i)] = at(double(i) / double(wahPositions - 1));
    return rows;
}
