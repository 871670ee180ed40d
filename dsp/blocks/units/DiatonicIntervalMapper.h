#pragma once

namespace QN::ZRB::TK
{

// Maps a number of scale steps in the current key and mode to a shift in
// semitones. Notes outside the scale sit halfway between two degrees, so the
// shift of a harmony voice glides between those of the neighbouring scale notes.
class DiatonicIntervalMapper
{
public:
    DiatonicIntervalMapper() { init(); }

    void init();

    // Tonic as semitones above C, 0..11; applied at lookup time.
    void setKey(int newKey) { key = newKey; }

    // Rotation of the major step pattern, 0..6 (5 is natural minor).
    void setMode(int newMode);

    void rebuildTables();

    // Semitones above the tonic of a (fractional) scale degree; negative
    // degrees reach into the octaves below. NaN counts as degree 0.
    float degreeToSemitones(float degree) const;

    // Scale degree, relative to the key, of a pitch given in semitones above C
    // within one octave of the key (pitches beyond it read the octave's ends).
    float semitoneToDegree(float semitones) const;

    // Shift in semitones that moves a note of frequency hz by interval scale steps.
    float harmonyShift(int interval, float hz) const;

    int mode = 0;
    int key = 0;
    float referenceHz = 440.0f;
    int steps[7] = {2, 2, 1, 2, 2, 2, 1};
    float degreeOfSemitone[12] = {};
    int semitoneOfDegree[7] = {};
};

} // namespace QN::ZRB::TK
