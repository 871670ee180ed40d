#include "dsp/blocks/units/DiatonicIntervalMapper.h"

#include <cmath>

namespace QN::ZRB::TK
{

void DiatonicIntervalMapper::init()
{
    mode = 0;
    key = 0;
    referenceHz = 440.0f;
    const int major[7] = {2, 2, 1, 2, 2, 2, 1};
    for (int i = 0; i < 7; ++i)
        steps[i] = major[i];
    rebuildTables();
}

void DiatonicIntervalMapper::setMode(int newMode)
{
    mode = newMode;
    rebuildTables();
}

void DiatonicIntervalMapper::rebuildTables()
{
    semitoneOfDegree[0] = 0;
    int sum = 0;
    for (int i = 0; i < 6; ++i)
    {
        sum += steps[(mode + i) % 7];
        semitoneOfDegree[i + 1] = sum;
    }

    degreeOfSemitone[0] = 0.0f;
    for (int s = 1; s <= 10; ++s)
    {
        int j = 1;
        while (j < 6 && semitoneOfDegree[j] < s)
            ++j;
        degreeOfSemitone[s] = semitoneOfDegree[j] == s ? float(j) : float(j) - 0.5f;
    }
    degreeOfSemitone[11] = semitoneOfDegree[6] == 11 ? 6.0f : 6.5f;
}

float DiatonicIntervalMapper::degreeToSemitones(float degree) const
{
    int octave = 0;
    int index = 0;
    float frac = 0.0f;
    if (degree >= 0.0f)
    {
        const int n = int(degree);
        index = n % 7;
        frac = degree - float(n);
        octave = n / 7;
    }
    else
    {
        while (degree < 0.0f)
        {
            degree += 7.0f;
            --octave;
        }
        index = int(degree);
        frac = degree - float(index);
    }
    const float lower = float(semitoneOfDegree[index]);
    const float upper = index == 6 ? 12.0f : float(semitoneOfDegree[index + 1]);
    return 12.0f * float(octave) + lower + (upper - lower) * frac;
}

float DiatonicIntervalMapper::semitoneToDegree(float semitones) const
{
    const float t = semitones - float(key);
    const float a = t < 0.0f ? t + 12.0f : t;
    const int index = int(a);
    const float lower = degreeOfSemitone[index];
    const float upper = index == 11 ? 7.0f : degreeOfSemitone[index + 1];
    const float d = lower + (upper - lower) * (a - float(index));
    return t < 0.0f ? d - 7.0f : d;
}

float DiatonicIntervalMapper::harmonyShift(int interval, float hz) const
{
    const float x = (std::ceil(referenceHz / hz) + std::log(hz / referenceHz) / 0.6931472f) * 12.0f;
    const int n = int(x);
    const float pitchClass = float((n - 3) % 12) + (x - float(n));
    const float degree = semitoneToDegree(pitchClass);
    return degreeToSemitones(degree + float(interval)) - degreeToSemitones(degree);
}

} // namespace QN::ZRB::TK
