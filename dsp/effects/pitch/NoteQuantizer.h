#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The target logic of pitch correction: the allowed notes of a key and scale, the choice of the note a
// played pitch is pulled to (with hysteresis between two neighbours) and the glide towards it.
class NoteQuantizer
{
public:
    static constexpr int noScale = 127; // no note allowed
    static constexpr int chromatic = 7;

    NoteQuantizer() { rebuild(); }

    void setSampleRate(float fs);
    // Key 0..11 (0 = C); scale 0..7 (major, Dorian, Phrygian, Lydian, Mixolydian, minor, Locrian,
    // chromatic) or 127.
    void setKey(int k);
    void setScale(int s);
    void setGlideMs(float ms);
    void setStrength(float x) { strength = x; }
    void forgetPrevious() { hasPrevious = false; }
    // Forgets the played notes: no neighbour pair, no previous target, the glide at its start.
    void reset();
    // The correction in semitones for a pitch of f Hz over a block of n samples: 0 without a target.
    float correction(float f, int n);

    bool allows(int note) const { return allowed[size_t(note)] != 0; }
    float target() const { return targetNote; }

private:
    void rebuild();
    void chooseTarget(float x, int above, int below);

    float sampleRate = 0.0f;
    int key = 0;
    int scale = 5;
    std::array<uint8_t, 128> allowed{};
    float strength = 0.5f;
    float glideMs = 20.0f;
    int glideSamples = 1000;
    float glidePosition = 0.0f;
    bool gliding = false;
    bool hasPrevious = false;
    float targetNote = 100.0f;
    float lastChoice = 0.0f;
    float midpoint = -1.0f;
};
