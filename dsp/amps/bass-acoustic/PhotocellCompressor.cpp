/*
 * Compresses by a light-dependent divider: the signal drives an LED, its current sets the
 * resistance a photocell moves towards, and that resistance sets the gain. The detector sees the
 * signal after the divider, so the loop is a feedback one, closed through the resistance left by
 * the sample before. The curves come from prepare and the time factors from setSampleRate, so both
 * must run before process. The cell's resistance and the smoothing filter's state carry over from
 * block to block.
 */
#include "dsp/amps/bass-acoustic/PhotocellCompressor.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{

constexpr int ledPoints = 101;
constexpr float ledMaxVolts = 10.0f;
constexpr float ledSlopeAbove = 0.0041388f;
// Below the first anchor a leakage conductance, above the last a straight line (the series resistance).
constexpr double leakageSiemens = 4.3e-7;
constexpr double lineAmpsPerVolt = 4.1e-3;
// Volts and amperes. The currents span over four decades, hence the interpolation of their
// logarithm.
constexpr CurveAnchor ledAnchors[] = {{1.0, 4.3e-7},  {1.7, 9.3e-7},  {2.0, 5.2e-6}, {2.5, 1.56e-4},
                                      {3.0, 1.19e-3}, {4.0, 4.70e-3}, {5.0, 8.61e-3}};

// LED current against drive over [0, 10] V: a diode, practically dark below 1.7 V.
std::array<float, ledPoints> ledTable()
{
    const std::vector<double> volts = uniformGrid(0.0, ledMaxVolts, ledPoints);
    const std::vector<double> knee = monotoneCubicOfLog(ledAnchors, volts);
    const CurveAnchor first = ledAnchors[0], last = ledAnchors[std::size(ledAnchors) - 1];
    std::array<float, ledPoints> amps{};
    for (int i = 0; i < ledPoints; ++i)
    {
        const double v = volts[size_t(i)];
        // The outer laws meet the anchors without a jump: 4.3e-7 A at 1 V, and 8.61 mA at 5 V,
        // from where the line reaches 29.1 mA at 10 V.
        const double a = v < first.x  ? leakageSiemens * v
                         : v > last.x ? last.y + lineAmpsPerVolt * (v - last.x)
                                      : knee[size_t(i)];
        amps[size_t(i)] = float(a);
    }
    return amps;
}

// (log10 amperes, log10 ohms): 100 kΩ at 0.1 mA, 7 kΩ at 0.2 mA, 3 kΩ at 0.3 mA, 1 kΩ at 1 mA, 200 Ω at
// 10 mA, 100 Ω at 40 mA.
constexpr float cellPoints[] = {-4.0f, 5.0f, -3.69897f, 3.845098f, -3.5228787f, 3.4771214f,
                                -3.0f, 3.0f, -2.0f,     2.30103f,  -1.39794f,   2.0f};

// Light is expressed as LED current in amperes. Between dim and bright the cell's times are
// interpolated; at or below darkLight its resistance is the dark one.
constexpr float dimLight = 0.002f;
constexpr float brightLight = 0.04f;
constexpr float darkLight = 5e-5f;
constexpr float brightResistance = 100.0f;

} // namespace

void PhotocellCompressor::prepare()
{
    const std::array<float, ledPoints> amps = ledTable();
    ledCurve.setTable(amps.data(), ledPoints, 0.0f, ledMaxVolts, 0.0f, ledSlopeAbove);
    cellCurve.setPoints(cellPoints, int(std::size(cellPoints)) / 2, -3.321928f, 0.0f);
    cellState = nextResistance = darkResistance;
}

void PhotocellCompressor::release()
{
    ledCurve.release();
    cellCurve.release();
}

void PhotocellCompressor::setSampleRate(float fs)
{
    sampleRate = fs;
    for (CellTime* time : {&attack, &recovery})
    {
        // Cached because these two ends need no power per sample.
        time->dim = stepFactor(time->dimMs);
        time->bright = stepFactor(time->brightMs);
    }
    designSmoothing();
}

void PhotocellCompressor::setSmoothingFrequency(float hz)
{
    smoothingHz = hz;
    designSmoothing();
}

// w^2 / (s^2 + 2 w s + w^2), with w prewarped so that the bilinear map keeps the corner.
void PhotocellCompressor::designSmoothing()
{
    // The corner may be set before the sample rate is known; setSampleRate then does the design.
    if (sampleRate <= 0.0f) return;
    const double w = 2.0 * std::numbers::pi * TK::prewarpFrequency(smoothingHz, sampleRate);
    double b[3], a[2];
    // Coefficients in ascending powers of s. The double real pole puts the gain at one half (-6
    // dB) at the corner.
    TK::bilinearSecondOrderD(b, a, w * w, 0.0, 0.0, w * w, 2.0 * w, 1.0, sampleRate);
    smoothing.setCoefficients(b, a);
}

void PhotocellCompressor::reset()
{
    smoothing.clearState();
    cellState = nextResistance = darkResistance;
}

float PhotocellCompressor::settledResistance(float light) const
{
    // Also keeps a current of 0 away from the logarithm. An LED at 2 V (5.2e-6 A) still leaves the
    // cell dark.
    if (light <= darkLight) return darkResistance;
    if (light >= brightLight) return brightResistance;
    return std::pow(10.0f, cellCurve.lookup(std::log10(light)));
}

float PhotocellCompressor::stepFactor(float ms) const
{
    // The time is the one in which 90 % of a step is covered: 10 ms at 48 kHz is 480 samples,
    // giving 0.1^(1/480), about 0.9952.
    return std::pow(0.1f, 1000.0f / (ms * sampleRate));
}

float PhotocellCompressor::stepFactor(const CellTime& time, float light) const
{
    if (light <= dimLight) return time.dim;
    if (light >= brightLight) return time.bright;
    const float u = (light - dimLight) / (brightLight - dimLight);
    // Interpolates the time, not the factor: at 21 mA u is 0.5 and the time is the mean of the
    // two.
    return stepFactor(time.dimMs - (time.dimMs - time.brightMs) * u);
}

float PhotocellCompressor::cellStep(float light)
{
    const float target = settledResistance(light);
    // A rising resistance means fading light, hence recovery; a falling one is the attack. The
    // choice is made anew at each sample.
    const float factor = stepFactor(target > cellState ? recovery : attack, light);
    cellState = target + (cellState - target) * factor;
    return cellState;
}

void PhotocellCompressor::process(float* buffer, int n)
{
    // Leaves the buffer untouched, without makeup gain, and freezes the cell and filter states
    // until the amount is raised again.
    if (amount == 0.0f) return;
    const float gain = TK::dbToGain(makeupDb) * ratioGain;
    const float driveScale = amount * 19.0f;
    TK::BiquadSectionD smooth = smoothing;
    float r = nextResistance;
    for (int i = 0; i < n; ++i)
    {
        const float x = buffer[i];
        // The cell plus 100 Ω, in parallel with 50 kΩ, under a 330 kΩ upper leg. At 1 kΩ the leg
        // is about 1076 Ω and the division 0.00325; however dark the cell, it stays below 50/380,
        // about 0.132.
        const float lowerLeg = (r + 100.0f) * 50000.0f / (r + 100.0f + 50000.0f);
        const float ratio = detectorScale * lowerLeg / (lowerLeg + 330000.0f);
        const auto smoothed = float(smooth.tick(ratio));
        // Takes the unsmoothed ratio, so the smoothing filter adds no lag to the loop. The new r
        // first acts on the next sample.
        r = cellStep(ledCurve.lookup(std::abs(driveScale * x * ratio)));
        buffer[i] = gain * smoothed * x;
    }
    // The loop ran on local copies; without these writes the next block would start from stale
    // states.
    smoothing = smooth;
    nextResistance = r;
}

} // namespace QN::ZRB::FX::VN3
