#include "dsp/engine/tuners/PrecisionTunerEngine.h"
#include "tools/BasicTuner.h"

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
    Hum50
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

// The room is set against the rms of the note.
std::vector<float> pluck(double hz, float seconds, Room room, unsigned seed)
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
    const double humHz = room == Room::Hum60 ? 60.0 : 50.0;
    for (int i = 0; i < n; ++i)
    {
        double v = 0.0;
        if (room == Room::Noise40) v = rms * 0.01 * white(rng);
        if (room == Room::Noise25) v = rms * 0.0562 * white(rng);
        if (room == Room::Hum60 || room == Room::Hum50)
            v = rms * 0.0316 * std::sqrt(2.0) * std::sin(twoPi * humHz * i / fs);
        x[size_t(i)] += float(v * std::exp(-fundamentalDecay * i / fs));
    }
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
