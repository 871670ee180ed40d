/*
 * Applies to each sample an inverted gain that falls as the signal grows, taken from a simulated
 * light-dependent resistor. The resistance left by the last sample sets the gain; the input times
 * that gain drives the light source, and the light gives the resistance that the cell then moves
 * towards for the next sample. Block and single-sample processing run the same step on the same
 * state, so calls to them can be mixed. init() and setSampleRate() have to come before processing,
 * since they fill the curves and give the rate that times the cell.
 */
#include "dsp/blocks/filters/OptoLimiterCell.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

#include <cmath>

namespace QN::ZRB::TK
{
namespace
{

// Light-source voltage against drive, 121 points over [-5, 7].
constexpr float driveValues[] = {
    12.83824f,      12.39283f,      11.94951f,    11.50682f,     11.06535f,      10.62518f,
    10.18641f,      9.749155f,      9.313532f,    8.879678f,     8.447743f,      8.017901f,
    7.590348f,      7.165305f,      6.743027f,    6.323809f,     5.90799f,       5.495967f,
    5.088204f,      4.685249f,      4.287754f,    3.896498f,     3.51242f,       3.136661f,
    2.770612f,      2.415983f,      2.074874f,    1.749863f,     1.444086f,      1.161263f,
    0.9056131f,     0.6815178f,     0.4927886f,   0.3415436f,    0.2270634f,     0.1454039f,
    0.09027465f,    0.0547165f,     0.03255479f,  0.01906717f,   0.01098533f,    0.006190188f,
    0.003363309f,   0.001705196f,   0.000739039f, 0.0001842911f, -0.0001210459f, -0.0002664251f,
    -0.0002945174f, -0.0002136003f, 0.0f,         0.0004086885f, 0.001131363f,   0.002376629f,
    0.004499081f,   0.008089203f,   0.01410731f,  0.02406084f,   0.04018719f,    0.06552997f,
    0.1037202f,     0.1583324f,     0.2319894f,   0.3257077f,    0.4388601f,     0.5696666f,
    0.7158324f,     0.875033f,      1.04517f,     1.224455f,     1.411412f,      1.604833f,
    1.803739f,      2.007331f,      2.214956f,    2.426078f,     2.640253f,      2.857112f,
    3.076342f,      3.297683f,      3.520909f,    3.74583f,      3.97228f,       4.200117f,
    4.429216f,      4.659467f,      4.890776f,    5.123055f,     5.356231f,      5.590236f,
    5.82501f,       6.060499f,      6.296654f,    6.533431f,     6.77079f,       7.008696f,
    7.247114f,      7.486016f,      7.725372f,    7.965158f,     8.205352f,      8.44593f,
    8.686872f,      8.928161f,      9.16978f,     9.411712f,     9.653942f,      9.896458f,
    10.13925f,      10.38229f,      10.62559f,    10.86913f,     11.11289f,      11.35687f,
    11.60106f,      11.84546f,      12.09005f,    12.33482f,     12.57978f,      12.82491f,
    13.0702f};

// Indicator level against light-source voltage, 15 points over [0, 1.4].
constexpr float indicatorValues[] = {9.524451e-11f, 9.478299e-11f, 9.617662e-11f, 1.439634e-10f,
                                     1.05779e-09f,  1.497259e-08f, 1.895199e-07f, 1.936162e-06f,
                                     1.695749e-05f, 0.0001285261f, 0.0007389453f, 0.002876338f,
                                     0.008242499f,  0.01882531f,   0.02671775f};

// log10 of the cell resistance against log10 of the light.
constexpr float resistancePoints[] = {-4.0f, 5.0f, -3.69897f, 3.845098f, -3.522879f, 3.477121f,
                                      -3.0f, 3.0f, -2.0f,     2.30103f,  -1.39794f,  2.0f};

constexpr int lightPoints = 34;
constexpr float fixedStageGain = 2.2f;

} // namespace

void OptoLimiterCell::init()
{
    // The 121 points lie 0.1 apart, so index 50 is zero drive and holds 0 V. The values grow large
    // towards both ends, so either polarity of the signal lights the source.
    driveCurve.setTable(driveValues, int(std::size(driveValues)), -5.0f, 7.0f, 0.0f, 0.0f);
    float lightValues[lightPoints] = {0.0f};
    // Entry 0 stays 0, where the light begins. The 34 points over [1.2, 4.5] are 0.1 V apart:
    // entry 1 is 0.0012 * 0.5 / 13, about 4.6e-5, and entry 33 is 0.003.
    for (int i = 1; i < lightPoints; ++i)
        lightValues[i] = 0.0012f * (float(i) - 0.5f) / 13.0f;
    lightCurve.setTable(lightValues, lightPoints, 1.2f, 4.5f, 0.0f, 0.000993f);
    indicatorCurve.setTable(indicatorValues, int(std::size(indicatorValues)), 0.0f, 1.4f, 0.0f, 0.0f);
    resistanceCurve.setPoints(resistancePoints, int(std::size(resistancePoints)) / 2, -3.321928f, 0.0f);
    cellR = darkResistance;
    built = true;
}

void OptoLimiterCell::designSmoothing()
{
    float b[3], a[2];
    designBiquadLowpass(b, a, 1.0f, smoothingFrequency, 0.5f, sampleRate);
    smoothing.setCoefficients(b, a);
}

void OptoLimiterCell::setSampleRate(float fs)
{
    sampleRate = fs;
    designSmoothing();
}

void OptoLimiterCell::setSmoothingFrequency(float hz)
{
    smoothingFrequency = hz;
    designSmoothing();
}

void OptoLimiterCell::setGain(float dB)
{
    // Scales only the drive of the light source in step(); the output is not multiplied by it.
    gain = dbToGain(dB);
}

void OptoLimiterCell::reset()
{
    smoothing.clearState();
    cellR = darkResistance;
}

void OptoLimiterCell::release()
{
    driveCurve.release();
    lightCurve.release();
    indicatorCurve.release();
    resistanceCurve.release();
    built = false;
}

float OptoLimiterCell::cellResistance(float lightValue) const
{
    // Zero light returns here, before log10 could see it. The upper limit meets the last curve
    // point: log10(0.04) is -1.39794, paired with 2, which is 100 Ω.
    if (lightValue <= 5e-5f) return darkResistance;
    if (lightValue >= 0.04f) return 100.0f;
    return std::pow(10.0f, resistanceCurve.lookup(std::log10(lightValue)));
}

float OptoLimiterCell::step(BiquadSection& smooth, float x, float& indicator)
{
    float h = 0.0f;
    if (mode == 0)
    {
        // The constant goes through the same low-pass, so a change of mode glides. The resistance
        // and the indicator hold their values meanwhile, and the cell resumes from there.
        smooth.process(&fixedStageGain, &h, 1);
        return -h * x;
    }
    // At 1 MΩ the gain is about 31946 / 15000 = 2.13; at 100 Ω it is about 0.0066.
    const float e = cellR * 33000.0f / (cellR + 33000.0f) / 15000.0f;
    smooth.process(&e, &h, 1);
    // The drive takes the unsmoothed gain e, so the low-pass delays only the gain heard at the
    // output, not the cell's own feedback loop.
    const float v = driveCurve.lookup(-e * x * gain);
    const float lightValue = v <= 1.2f ? 0.0f : lightCurve.lookup(v);
    indicator = v <= 0.0f ? 0.0f : indicatorCurve.lookup(v);
    const float target = cellResistance(lightValue);
    // Runs from 0 to 1 as the light goes from 0.002 to 0.04. At 0.021 it is 0.5, giving 6240 ms to
    // recover or 0.685 ms to react.
    const float u = (lightValue - 0.002f) / 0.038f;
    float tauMs;
    if (target > cellR) // the cell recovers
        tauMs =
            lightValue <= 0.002f ? 7560.0005f : (lightValue >= 0.04f ? 4920.0f : 7560.0005f - 2640.0005f * u);
    else // the cell reacts
        tauMs = lightValue <= 0.002f ? 1.0f : (lightValue >= 0.04f ? 0.37f : 1.0f - 0.63f * u);
    // The distance to the target shrinks to a tenth in tauMs milliseconds, whatever the sample
    // rate.
    cellR = target + (cellR - target) * std::pow(0.1f, 1000.0f / (tauMs * sampleRate));
    return -h * x;
}

void OptoLimiterCell::process(const float* in, float* out, int n)
{
    // The loop works on local copies, which must be stored back or the next block would lose the
    // glide; cellR is updated directly by step().
    BiquadSection smooth = smoothing;
    float indicator = light;
    for (int i = 0; i < n; ++i)
        out[i] = step(smooth, in[i], indicator);
    smoothing = smooth;
    light = indicator;
}

float OptoLimiterCell::processSample(float x)
{
    float indicator = light;
    const float y = step(smoothing, x, indicator);
    light = indicator;
    return y;
}

} // namespace QN::ZRB::TK
