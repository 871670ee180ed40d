#include "tools/tuners/BasicTuner.h"
#include "tools/tuners/PrecisionTunerEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace QN::ZRB::TK;

// Plucked notes as a real cable delivers them: harmonics that decay faster
// the higher they are, a little inharmonicity, white noise or mains hum.
namespace
{

constexpr float fs = 44100.0f;
constexpr int block = 256;
constexpr double twoPi = 6.283185307179586;

enum class Room
{
    Clean,
    Noise40,
    Noise25,
    Hum60,
    Hum50,
    MainsHum60, // steady: it stays while the note dies away
    MainsHum50
};

struct Pluck
{
    const char* name;
    int semitonesFromA4; // equal-tempered target
    int note;
    int octave;
    double cents;
};

double pluckHz(const Pluck& p)
{
    return 440.0 * std::pow(2.0, (p.semitonesFromA4 + p.cents / 100.0) / 12.0);
}

// The room is set against the rms of the note. A lead of the room's steady hum (or silence) may come
// before the note.
std::vector<float> pluck(double hz, float seconds, Room room, unsigned seed, float leadSeconds = 0.0f)
{
    const int n = int(seconds * fs);
    std::vector<float> x(size_t(n), 0.0f);
    constexpr int partials = 8;
    // The room follows the note down, so it stays as far below it as asked.
    constexpr double fundamentalDecay = 0.7;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> phaseOf(0.0, twoPi);
    double rms = 0.0;
    for (int k = 1; k <= partials; ++k)
    {
        const double f = hz * k * std::sqrt(1.0 + 1e-4 * k * k);
        if (f > 0.45 * fs) break;
        const double amplitude = 0.4 / k;
        const double decay = fundamentalDecay + 0.4 * (k - 1);
        const double phase = phaseOf(rng);
        rms += 0.5 * amplitude * amplitude;
        for (int i = 0; i < n; ++i)
        {
            const double t = i / double(fs);
            x[size_t(i)] += float(amplitude * std::exp(-decay * t) * std::sin(twoPi * f * t + phase));
        }
    }
    rms = std::sqrt(rms);
    std::normal_distribution<double> white(0.0, 1.0);
    const bool mains = room == Room::MainsHum60 || room == Room::MainsHum50;
    const double humHz = room == Room::Hum60 || room == Room::MainsHum60 ? 60.0 : 50.0;
    const auto hum = [&](double i)
    { return rms * 0.0316 * std::sqrt(2.0) * std::sin(twoPi * humHz * i / fs); };
    for (int i = 0; i < n; ++i)
    {
        double v = 0.0;
        if (room == Room::Noise40) v = rms * 0.01 * white(rng);
        if (room == Room::Noise25) v = rms * 0.0562 * white(rng);
        if (room == Room::Hum60 || room == Room::Hum50 || mains) v = hum(i);
        x[size_t(i)] += float(mains ? v : v * std::exp(-fundamentalDecay * i / fs));
    }
    std::vector<float> lead(size_t(leadSeconds * fs), 0.0f);
    if (mains)
        for (size_t i = 0; i < lead.size(); ++i)
            lead[i] = float(hum(double(i) - double(lead.size())));
    x.insert(x.begin(), lead.begin(), lead.end());
    return x;
}

std::vector<float> whiteNoise(float rms, float seconds)
{
    std::mt19937 rng(7);
    std::normal_distribution<float> white(0.0f, rms);
    std::vector<float> x(size_t(seconds * fs));
    for (auto& v : x)
        v = white(rng);
    return x;
}

struct Reading
{
    bool found = false;
    int note = -1;
    int octave = -1;
};

// Both tuners behind one face: feed a block, then ask for the note as a
// screen would.
struct BasicFace
{
    BasicTuner tuner;
    BasicFace()
    {
        tuner.setSampleRate(fs);
        tuner.setMaxBlockSize(block);
    }
    Reading step(const float* x)
    {
        tuner.process(x, block);
        Reading r;
        float cents = 0.0f;
        r.found = tuner.getNote(&r.note, &r.octave, &cents);
        return r;
    }
};

struct PrecisionFace
{
    PrecisionTunerEngine engine;
    PrecisionFace()
    {
        engine.init();
        engine.setSampleRate(fs);
        engine.setMaxBlockSize(block);
    }
    Reading step(const float* x)
    {
        engine.analyse(x, block);
        while (engine.popValue() != nullptr)
        {
        }
        Reading r;
        float cents = 0.0f;
        r.found = engine.getNote(&r.note, &r.octave, &cents);
        return r;
    }
};

// Every reading from the first one on names the note; none blanks out. The
// first reading is returned.
template <class Face>
Reading checkReadings(Face& face, const std::vector<float>& x, const Pluck& p, const std::string& label)
{
    Reading first;
    int readings = 0;
    int wrong = 0;
    int blank = 0;
    for (size_t b = 0; b + block <= x.size(); b += block)
    {
        const Reading r = face.step(x.data() + b);
        if (!r.found)
        {
            if (readings > 0) ++blank;
            continue;
        }
        if (readings++ == 0) first = r;
        if (r.note != p.note || r.octave != p.octave) ++wrong;
    }
    EXPECT_GT(readings, 0) << label;
    EXPECT_EQ(wrong, 0) << label << " of " << readings;
    EXPECT_EQ(blank, 0) << label << " of " << readings;
    return first;
}

// No note sits at exactly two thirds of a mains frequency (E1 -45 cents is
// 40 Hz): hum in a 3:2 ratio makes the input itself repeat every two periods.
const Pluck plucks[] = {
    {"B0", -46, 2, 0, 20.0},  {"E1", -41, 7, 1, -40.0}, {"A1", -36, 0, 1, 45.0},  {"E2", -29, 7, 2, 0.0},
    {"A2", -24, 0, 2, -20.0}, {"D3", -19, 5, 3, -45.0}, {"D3", -19, 5, 3, -20.0}, {"G3", -14, 10, 3, 20.0},
    {"B3", -10, 2, 3, -45.0}, {"E4", -5, 7, 4, 45.0},   {"A4", 0, 0, 4, -20.0},   {"E5", 7, 7, 5, 20.0},
    {"E6", 19, 7, 6, -45.0},  {"E6", 19, 7, 6, 0.0},
};

const Room rooms[] = {Room::Clean, Room::Noise40, Room::Noise25, Room::Hum60, Room::Hum50};
const char* roomNames[] = {"clean", "noise -40 dB", "noise -25 dB", "hum 60 Hz", "hum 50 Hz"};

template <class Face> void playTheTable()
{
    unsigned seed = 1;
    for (const Pluck& p : plucks)
        for (int r = 0; r < 5; ++r)
        {
            Face face;
            const auto x = pluck(pluckHz(p), 2.6f, rooms[r], seed++);
            checkReadings(face, x, p,
                          std::string(p.name) + " " + std::to_string(int(p.cents)) + " " + roomNames[r]);
        }
}

} // namespace

TEST(TunerRoom, BasicTunerNamesEveryPluckFromTheFirstReading)
{
    playTheTable<BasicFace>();
}

TEST(TunerRoom, PrecisionTunerNamesEveryPluckFromTheFirstReading)
{
    playTheTable<PrecisionFace>();
}

// Seconds of quiet noise leave nothing behind for the next pluck to meet.
TEST(TunerRoom, NoiseBeforeAPluckLeavesTheFirstReadingAlone)
{
    for (const Pluck& p : {plucks[0], plucks[1], plucks[3], plucks[4]})
        for (float dB : {-60.0f, -80.0f})
        {
            const auto x = pluck(pluckHz(p), 2.0f, Room::Clean, 3);
            BasicFace fresh;
            const Reading expected = checkReadings(fresh, x, p, std::string(p.name) + " fresh");
            BasicFace used;
            const auto noise = whiteNoise(0.3f * std::pow(10.0f, dB / 20.0f), 3.0f);
            for (size_t b = 0; b + block <= noise.size(); b += block)
                used.step(noise.data() + b);
            const Reading first = checkReadings(used, x, p, std::string(p.name) + " after noise");
            EXPECT_EQ(first.note, expected.note);
            EXPECT_EQ(first.octave, expected.octave);
        }
}

// Hum moves every crossing a little, enough to break the repeat of single
// intervals while a pair of them still repeats: the pair must not be read.
TEST(TunerRoom, ASteadyToneUnderHumKeepsItsOctave)
{
    std::vector<float> x(size_t(1.5f * fs));
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = double(i) / fs;
        x[i] = float(0.5 * std::sin(twoPi * 110.0 * t) + 0.5 * 0.0316 * std::sin(twoPi * 60.0 * t));
    }
    const Pluck a2{"A2", -24, 0, 2, 0.0};
    BasicFace basic;
    checkReadings(basic, x, a2, "basic");
    PrecisionFace precision;
    checkReadings(precision, x, a2, "precision");
}

// Mains hum as a rig picks it up: steady at -30 dB under the note, there before the string is plucked,
// at 50 Hz or at 60 Hz. Each note is plucked across its range of tuning (-45 to +45 cents). Hum alone
// shows no note; from the pluck on, every reading names the note (the rig's basic tuner shows the note
// without its octave, the precision tuner with it).
TEST(TunerRoom, BothTunersNameTheNoteUnderMainsHum)
{
    constexpr float leadSeconds = 2.0f;
    const Pluck notes[] = {{"E1", -41, 7, 1, 0.0},
                           {"E2", -29, 7, 2, 0.0},
                           {"A2", -24, 0, 2, 0.0},
                           {"D3", -19, 5, 3, 0.0},
                           {"G3", -14, 10, 3, 0.0}};
    const Room hums[] = {Room::Clean, Room::MainsHum50, Room::MainsHum60};
    const char* humNames[] = {"clean", "mains 50 Hz", "mains 60 Hz"};
    constexpr int tunings = 14;
    const auto play = [&](auto& face, const std::vector<float>& x, const Pluck& p, bool withOctave)
    {
        const size_t pluckedAt = size_t(leadSeconds * fs);
        int readings = 0, wrong = 0, beforeThePluck = 0;
        for (size_t b = 0; b + block <= x.size(); b += block)
        {
            const Reading r = face.step(x.data() + b);
            if (!r.found) continue;
            if (b + block <= pluckedAt)
            {
                ++beforeThePluck;
                continue;
            }
            ++readings;
            if (r.note != p.note || (withOctave && r.octave != p.octave)) ++wrong;
        }
        return readings > 0 && wrong == 0 && beforeThePluck == 0;
    };
    for (const Pluck& note : notes)
        for (int h = 0; h < 3; ++h)
        {
            int basicRight = 0, precisionRight = 0;
            for (int t = 0; t < tunings; ++t)
            {
                Pluck p = note;
                p.cents = -45.0 + 90.0 * t / (tunings - 1);
                const auto x = pluck(pluckHz(p), 2.6f, hums[h], 100u + unsigned(t), leadSeconds);
                BasicFace basic;
                PrecisionFace precision;
                basicRight += play(basic, x, p, false) ? 1 : 0;
                precisionRight += play(precision, x, p, true) ? 1 : 0;
            }
            EXPECT_EQ(basicRight, tunings) << note.name << " " << humNames[h] << ", basic";
            EXPECT_EQ(precisionRight, tunings) << note.name << " " << humNames[h] << ", precision";
        }
}

// Quiet noise alone, for seconds, shows no note on either tuner.
TEST(TunerRoom, NoiseAloneShowsNoNote)
{
    const auto noise = whiteNoise(std::pow(10.0f, -55.0f / 20.0f), 3.0f);
    BasicFace basic;
    PrecisionFace precision;
    int readings = 0;
    for (size_t b = 0; b + block <= noise.size(); b += block)
        readings +=
            (basic.step(noise.data() + b).found ? 1 : 0) + (precision.step(noise.data() + b).found ? 1 : 0);
    EXPECT_EQ(readings, 0);
}
