/*
 * Makes drum patterns from a table of styles and turns a pattern into audio or into a MIDI file. A
 * role picks how the groove is varied, as a count-in, a fill or an ending; the hits then get
 * seeded velocities and are sorted by beat. The renderer mixes a synthesised one-shot at each hit,
 * while the MIDI writer keeps one note per distinct time.
 */
#include "resources/synth/DrumPatternSynth.h"

#include "resources/synth/SeededRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace Resources
{
namespace
{
constexpr int stepsPerBar = 16;
constexpr int ticksPerQuarter = 480;

// A style's groove on a bar of sixteenths: "x" marks a kick or snare step; hats every `hatStep` sixteenths;
// swing delays the off-beat eighths by that share of an eighth.
struct Style
{
    double bpm;
    const char* kick;
    const char* snare;
    int hatStep;
    double swing;
};

// The row number is the style number, so order matters. Each string needs 16 characters because
// addGroove indexes it by step, and a missing row would still compile, with null strings.
constexpr std::array<Style, drumStyleCount> styles = {{
    {120, "x.......x.......", "....x.......x...", 2, 0.0},  // Rock
    {128, "x.....x.x.......", "....x.......x...", 2, 0.0},  // Rock 2
    {96, "x.......x.....x.", "....x.......x...", 2, 0.33},  // Blues
    {72, "x.....x.x.......", "....x.......x...", 2, 0.33},  // Blues 2
    {110, "x.......x.......", "....x.......x...", 2, 0.1},  // Country
    {124, "x...x...x...x...", "....x.......x...", 2, 0.0},  // Electro
    {100, "x..x......x.....", "....x.......x...", 1, 0.0},  // Funky
    {96, "x.....x...x..x..", "....x..x....x...", 1, 0.15},  // Funky 2
    {140, "x.........x.....", ".......x.......x", 2, 0.33}, // Jazz
    {104, "x..x..x.x..x..x.", "..x...x...x...x.", 2, 0.0},  // Latin
    {150, "x.x.x.x.x.x.x.x.", "....x.......x...", 2, 0.0},  // Metal
    {170, "xxxxxxxxxxxxxxxx", "....x.......x...", 4, 0.0},  // Metal 2
    {116, "x.......x.x.....", "....x.......x...", 2, 0.0},  // Pop
    {92, "x......x..x.....", "....x.......x...", 1, 0.0},   // Pop 2
    {180, "x.x.....x.x.....", "....x.......x...", 2, 0.0},  // Punk
    {76, "........x.......", "........x.......", 2, 0.2},   // Reggae
}};

constexpr std::array<double, 8> restBeats = {4, 8, 12, 16, 1, 2, 3, 0.5};

double stepBeat(int step, double swing)
{
    const double beat = step * 0.25;
    // Only the off-beat eighths move: with a swing of 0.33 step 2 goes from beat 0.5 to 0.665,
    // while steps 1 and 3 stay.
    return (step % 4 == 2) ? beat + swing * 0.5 : beat;
}

// Covers the steps from fromStep up to but not including toStep, so a fill can keep half a bar.
// Busy puts a kick on step 10, still a single hit where the style has one there, and opens the hat
// on step 14; a hatStep of 4 has no hat on that step.
void addGroove(const Style& s, int fromStep, int toStep, bool busy, std::vector<DrumHit>& hits)
{
    for (int step = fromStep; step < toStep; ++step)
    {
        const double beat = stepBeat(step, s.swing);
        if (s.kick[step] == 'x' || (busy && step == 10)) hits.push_back({beat, DrumPiece::kick, 1.0f});
        if (s.snare[step] == 'x') hits.push_back({beat, DrumPiece::snare, 1.0f});
        if (step % s.hatStep == 0)
            hits.push_back({beat, busy && step == 14 ? DrumPiece::openHat : DrumPiece::closedHat, 0.7f});
    }
}

void addRun(int fromStep, int stride, DrumPiece piece, std::vector<DrumHit>& hits)
{
    // From step 8 with stride 2 the levels are 0.6, 0.7, 0.8 and 0.9; the run ignores swing.
    for (int step = fromStep; step < stepsPerBar; step += stride)
        hits.push_back(
            {step * 0.25, piece, 0.6f + 0.4f * float(step - fromStep) / float(stepsPerBar - fromStep)});
}

void writeBigEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xff);
}

void writeVariableLength(std::string& out, uint32_t value)
{
    uint8_t bytes[5];
    int count = 0;
    do
    {
        // The low seven bits are stored first and go out in reverse, with the top bit set on all
        // but the last byte: 480 becomes 0x83 0x60. The loop runs once even for 0, which needs a
        // byte of its own.
        bytes[count++] = uint8_t(value & 0x7f);
        value >>= 7;
    } while (value != 0);
    while (count-- > 0)
        out += char(bytes[count] | (count > 0 ? 0x80 : 0));
}

// The file counts a second of the recording as a quarter note; its tempo event gives the pattern's tempo.
double secondsOf(const DrumPattern& pattern, double beat) { return beat * 60.0 / pattern.bpm; }

int noteOf(DrumPiece piece)
{
    constexpr std::array<int, 6> notes = {36, 38, 42, 46, 45, 49};
    return notes[size_t(piece)];
}
} // namespace

double drumStyleBpm(int style)
{
    return styles[size_t(std::clamp(style, 0, drumStyleCount - 1))].bpm;
}

DrumPattern drumPattern(int style, int role, uint32_t seed)
{
    const Style& s = styles[size_t(std::clamp(style, 0, drumStyleCount - 1))];
    DrumPattern pattern{s.bpm, 4, {}};
    auto& hits = pattern.hits;
    switch (role)
    {
    case 0: // a count-in on the hats, the kick on the last beat
        for (int beat = 0; beat < 4; ++beat)
            hits.push_back({double(beat), DrumPiece::closedHat, 0.9f});
        hits.push_back({3.0, DrumPiece::kick, 0.8f});
        break;
    case 1:
        addGroove(s, 0, stepsPerBar, false, hits);
        break;
    case 2:
    case 4:
        addGroove(s, 0, stepsPerBar, true, hits);
        break;
    case 3:
        addGroove(s, 0, stepsPerBar, false, hits);
        hits.push_back({3.75, DrumPiece::snare, 0.4f});
        break;
    case 5:
        addGroove(s, 0, 8, false, hits);
        addRun(8, 2, DrumPiece::snare, hits);
        break;
    case 6:
        addGroove(s, 0, 8, true, hits);
        addRun(8, 1, DrumPiece::tom, hits);
        break;
    default: // the outro: the crash and the kick together, then it rings out
        hits.push_back({0.0, DrumPiece::kick, 1.0f});
        hits.push_back({0.0, DrumPiece::crash, 1.0f});
        break;
    }
    SeededRandom random(seed);
    // Drawn in the order the hits were added, before sorting; sorting first could give other
    // velocities for the same seed.
    for (auto& hit : hits)
        hit.velocity *= float(random.uniform(0.85, 1.0));
    std::stable_sort(hits.begin(), hits.end(),
                     [](const DrumHit& a, const DrumHit& b) { return a.beat < b.beat; });
    return pattern;
}

DrumPattern restPattern(int role)
{
    // The one hit is silent: the renderer leaves it out of the length and adds nothing audible,
    // yet the MIDI writer gets an onset from it, raised to velocity 1.
    return {120, restBeats[size_t(std::clamp(role, 0, 7))], {{0.0, DrumPiece::closedHat, 0.0f}}};
}

std::vector<float> renderDrumPattern(const DrumPattern& pattern, double fs, uint32_t kitSeed)
{
    std::map<DrumPiece, std::vector<float>> kit;
    for (const auto piece : {DrumPiece::kick, DrumPiece::snare, DrumPiece::closedHat, DrumPiece::openHat,
                             DrumPiece::tom, DrumPiece::crash})
        kit[piece] = drumPiece(piece, fs, kitSeed + uint32_t(piece));
    const double samplesPerBeat = fs * 60.0 / pattern.bpm;
    size_t length = 0;
    for (const auto& hit : pattern.hits)
        if (hit.velocity > 0.0f)
            length = std::max(length, size_t(hit.beat * samplesPerBeat) + kit.at(hit.piece).size());
    // An outro at 120 bpm lasts 2.5 s, since the crash outlasts the 2 s bar.
    length = std::max(length, size_t(std::ceil(pattern.lengthBeats * samplesPerBeat)));
    std::vector<float> out(length, 0.0f);
    for (const auto& hit : pattern.hits)
    {
        const auto& sound = kit.at(hit.piece);
        const auto start = size_t(hit.beat * samplesPerBeat);
        // A silent hit did not count towards the length, so its sound may be cut here.
        for (size_t i = 0; i < sound.size() && start + i < length; ++i)
            out[start + i] += hit.velocity * sound[i];
    }
    return out;
}

std::string drumPatternMidi(const DrumPattern& pattern)
{
    // The loudest piece of each distinct time.
    std::map<uint32_t, DrumHit> onsets;
    for (const auto& hit : pattern.hits)
    {
        // At 96 bpm beat 1 falls at 0.625 s, which is tick 300.
        const auto tick = uint32_t(std::lround(secondsOf(pattern, hit.beat) * ticksPerQuarter));
        const auto found = onsets.find(tick);
        if (found == onsets.end() || found->second.velocity < hit.velocity) onsets[tick] = hit;
    }
    std::string track;
    writeVariableLength(track, 0);
    track += "\xff\x51\x03";
    writeBigEndian(track, uint32_t(std::lround(60.0e6 / pattern.bpm)), 3);
    uint32_t now = 0;
    for (const auto& [tick, hit] : onsets)
    {
        writeVariableLength(track, tick - now);
        now = tick;
        track += char(0x99);
        track += char(noteOf(hit.piece));
        // At least 1, because a note-on with velocity 0 means note-off.
        track += char(std::clamp(int(std::lround(hit.velocity * 127.0f)), 1, 127));
    }
    // The notes are all released at the pattern's end: the first release carries the remaining
    // time and the others follow at 0. Taking the larger of end and now keeps the unsigned
    // difference from wrapping.
    const auto end = uint32_t(std::lround(secondsOf(pattern, pattern.lengthBeats) * ticksPerQuarter));
    for (const auto& [tick, hit] : onsets)
    {
        writeVariableLength(track, std::max(end, now) - now);
        now = std::max(end, now);
        track += char(0x89);
        track += char(noteOf(hit.piece));
        track += char(0);
    }
    writeVariableLength(track, 0);
    track += "\xff\x2f";
    // Appended apart, as a zero inside the literal would end it early.
    track += char(0);
    std::string file = "MThd";
    writeBigEndian(file, 6, 4);
    writeBigEndian(file, 0, 2);
    writeBigEndian(file, 1, 2);
    writeBigEndian(file, ticksPerQuarter, 2);
    file += "MTrk";
    writeBigEndian(file, uint32_t(track.size()), 4);
    return file + track;
}

} // namespace Resources
