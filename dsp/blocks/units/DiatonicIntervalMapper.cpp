/*
 * Builds two tables from the mode's step pattern, degree to semitone and semitone to degree, and
 * interpolates in them to turn a frequency and an interval into a shift. The tables are relative
 * to the tonic, so a new mode needs a rebuild while the key is just subtracted at lookup.
 */
#include "dsp/blocks/units/DiatonicIntervalMapper.h"

#include "dsp/blocks/filters/TableIndex.h"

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
        // Mode 5 adds 2, 1, 2, 2, 1, 2 and gives 0, 2, 3, 5, 7, 8, 10; the seventh step would only
        // reach the octave.
        sum += steps[(mode + i) % 7];
        semitoneOfDegree[i + 1] = sum;
    }

    degreeOfSemitone[0] = 0.0f;
    for (int s = 1; s <= 10; ++s)
    {
        int j = 1;
        while (j < 6 && semitoneOfDegree[j] < s)
            ++j;
        // In mode 0, semitone 6 stops at degree 4 (semitone 7) and reads 3.5.
        degreeOfSemitone[s] = semitoneOfDegree[j] == s ? float(j) : float(j) - 0.5f;
    }
    // Semitone 11 can lie above the last degree, where the search has no entry to stop at.
    degreeOfSemitone[11] = semitoneOfDegree[6] == 11 ? 6.0f : 6.5f;
}

float DiatonicIntervalMapper::degreeToSemitones(float degree) const
{
    const float d = finiteValue(degree);
    const float octave = std::floor(d / 7.0f);
    const TableCell cell = tableCell(d - 7.0f * octave, 7);
    const float lower = float(semitoneOfDegree[cell.index]);
    // Above the last degree the next point is the octave.
    const float upper = cell.index == 6 ? 12.0f : float(semitoneOfDegree[cell.index + 1]);
    return 12.0f * octave + lower + (upper - lower) * cell.fraction;
}

float DiatonicIntervalMapper::semitoneToDegree(float semitones) const
{
    const float t = semitones - float(key);
    // In key 2 and mode 0, pitch 0 gives t = -2, is looked up as 10 (degree 5.5) and returns -1.5.
    const float a = t < 0.0f ? t + 12.0f : t;
    const TableCell cell = tableCell(a, 12);
    const float lower = degreeOfSemitone[cell.index];
    const float upper = cell.index == 11 ? 7.0f : degreeOfSemitone[cell.index + 1];
    const float d = lower + (upper - lower) * cell.fraction;
    return t < 0.0f ? d - 7.0f : d;
}

float DiatonicIntervalMapper::harmonyShift(int interval, float hz) const
{
    const float x =
        finiteValue((std::ceil(referenceHz / hz) + std::log(hz / referenceHz) / 0.6931472f) * 12.0f);
    // x counts from the reference, taken as an A, so subtracting 3 makes it count from C; the
    // floor drops whole octaves. 440 Hz gives x = 12 and pitch class 9; in key 0, mode 0 that is
    // degree 5, and interval 2 shifts by 12 - 9 = 3.
    const float pitchClass = x - 3.0f - 12.0f * std::floor((x - 3.0f) / 12.0f);
    const float degree = semitoneToDegree(pitchClass);
    return degreeToSemitones(degree + float(interval)) - degreeToSemitones(degree);
}

} // namespace QN::ZRB::TK
