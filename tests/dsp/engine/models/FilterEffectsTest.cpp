// The wah and envelope-filter rows: the resonance each pedal position plays, how the pedal, its sweep
// and auto mode move it.
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/effects/filter/EnvFilterKernel.h"
#include "dsp/effects/filter/HaldenWahKernel.h"
#include "dsp/effects/filter/WahKernel.h"
#include "dsp/effects/filter/WendoWahKernel.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/models/KernelModel.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using EffectTest::responseAt;

namespace
{
constexpr float fs = 48000.0f;

// A printed row a wah's table is held to.
struct TellingResonance
{
    int row;
    double hz, q, gainDb;
};

std::unique_ptr<Models::ModelBase> bringUpModel(int index, int block = 256)
{
    auto model = Models::createEffectModel(index);
    model->create();
    model->prepare();
    model->setSampleRate(fs);
    model->setMaxBlockSize(block);
    model->reset();
    model->resetAllParametersToDefault();
    model->applyQueuedParameters();
    return model;
}

template <typename Kernel> const Kernel& kernelOf(const Models::ModelBase& model)
{
    return *dynamic_cast<const Models::KernelModel<Kernel>&>(model).dsp();
}

void play(Models::ModelBase& model, std::vector<float> x, int block = 256)
{
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += size_t(block))
    {
        model.applyQueuedParameters();
        const int n = int(std::min(x.size() - pos, size_t(block)));
        model.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
    }
}

// The frequency of the largest response of a section between 100 Hz and 8 kHz, on a grid of 1/200 octave.
template <typename Section> double peakFrequency(const Section& section)
{
    double best = 0.0, at = 0.0;
    for (double hz = 100.0; hz < 8000.0; hz *= std::pow(2.0, 1.0 / 200.0))
        if (const double r = responseAt(section, hz, fs); r > best) best = r, at = hz;
    return at;
}

void setPedal(Models::ModelBase& model, float position)
{
    model.setParameterNormalized(0, position);
    play(model, std::vector<float>(512, 0.0f)); // the sweep block, then one at rest
}

struct InductorWahCase
{
    int index;
    std::vector<TellingResonance> printed;
    double hz, q, db; // how near the rows between heel and toe come: relative, relative, dB
};

const InductorWahCase inductorWahs[] = {
    {57,
     {{0, 379.331, 17.6062, -32.9801},
      {32, 433.219, 14.2847, -30.5455},
      {64, 522.066, 11.0214, -27.1793},
      {96, 713.366, 7.5218, -21.6317},
      {127, 1943.648, 2.5869, -4.1009}},
     0.01,
     0.05,
     0.3},
    {39,
     {{0, 433.368, 14.972, -32.9547},
      {32, 495.29, 12.7514, -30.459},
      {64, 596.339, 10.3235, -27.0686},
      {96, 813.154, 7.3852, -21.5248},
      {127, 2237.699, 2.6203, -3.7943}},
     0.01,
     0.05,
     0.3},
    {76,
     {{0, 360.0, 3.3873, -5.9292},
      {32, 584.474, 2.7447, 1.2459},
      {64, 887.749, 2.1317, 8.7107},
      {96, 1216.325, 1.5482, 14.7868},
      {127, 2000.0, 1.0112, 23.8347}},
     1e-9,
     1e-9,
     1e-9},
};
} // namespace

TEST(InductorWahs, TheResonanceTablesPassTheirPrintedRowsAndRiseInFrequencyAndGainWhileQFalls)
{
    for (const InductorWahCase& c : inductorWahs)
    {
        SCOPED_TRACE(c.index);
        const auto model = bringUpModel(c.index);
        const auto& wah = kernelOf<HaldenWahKernel>(*model);
        for (const auto& row : c.printed)
        {
            // The circuit passes the heel and toe rows exactly, the others as near as the pedal's case says
            // (the selk circuit passes all of them).
            const bool end = row.row == 0 || row.row == HaldenWahKernel::positions - 1;
            const double hz = end ? 1e-9 : c.hz, q = end ? 1e-9 : c.q, db = end ? 1e-9 : c.db;
            EXPECT_NEAR(wah.resonance(row.row).hz, row.hz, hz * row.hz) << row.row;
            EXPECT_NEAR(wah.resonance(row.row).q, row.q, q * row.q) << row.row;
            EXPECT_NEAR(wah.resonance(row.row).gainDb, row.gainDb, db) << row.row;
        }
        // The selk pedal's frequency first dips from 360 Hz to 353.6 Hz at row 3.
        const int rising = c.index == 76 ? 3 : 0;
        EXPECT_NEAR(wah.resonance(rising).hz, rising ? 353.6 : c.printed[0].hz, 1e-9);
        for (int i = 1; i < HaldenWahKernel::positions; ++i)
        {
            EXPECT_EQ(wah.resonance(i).hz > wah.resonance(i - 1).hz, i > rising) << i;
            EXPECT_LT(wah.resonance(i).q, wah.resonance(i - 1).q) << i;
            EXPECT_GT(wah.resonance(i).gainDb, wah.resonance(i - 1).gainDb) << i;
        }
    }
}

TEST(InductorWahs, ThePeakMovesWithThePedalFromTheFirstRowToTheLast)
{
    for (const InductorWahCase& c : inductorWahs)
    {
        SCOPED_TRACE(c.index);
        const auto model = bringUpModel(c.index);
        const auto& wah = kernelOf<HaldenWahKernel>(*model);
        double previous = 0.0;
        for (const float position : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        {
            setPedal(*model, position);
            const double peak = peakFrequency(wah.wah());
            EXPECT_GT(peak, previous * 1.1) << position;
            previous = peak;
            if (position == 0.0f || position == 1.0f)
            {
                const double hz = wah.resonance(position == 0.0f ? 0 : 127).hz;
                // A sharp resonance peaks at its frequency; the broad selk one leans on its zeros.
                EXPECT_NEAR(peak, hz, (c.index == 76 ? 0.25 : 0.03) * hz) << position;
            }
        }
    }
}

TEST(InductorWahs, PositionsPickRowsByTruncationAndAutoModeLiftsTheRowByTheEnvelope)
{
    EXPECT_EQ(HaldenWahKernel::rowOf(0.0f), 0);
    EXPECT_EQ(HaldenWahKernel::rowOf(1.0f), 127);
    EXPECT_EQ(HaldenWahKernel::rowOf(0.999f), 126);
    EXPECT_EQ(HaldenWahKernel::rowOf(-1.0f), 0);
    EXPECT_EQ(HaldenWahKernel::rowOf(2.0f), 127);

    const auto model = bringUpModel(57); // pedal 0.3
    const auto& wah = kernelOf<HaldenWahKernel>(*model);
    EXPECT_FLOAT_EQ(wah.autoPosition(0.0f), 0.3f);
    EXPECT_FLOAT_EQ(wah.autoPosition(QN::ZRB::TK::dbToGain(-44.5f)), 0.3f);
    EXPECT_NEAR(wah.autoPosition(QN::ZRB::TK::dbToGain(-32.0f)),
                0.3f + 10.003126f * (QN::ZRB::TK::dbToGain(-32.0f) - QN::ZRB::TK::dbToGain(-44.5f)), 1e-6f);
    EXPECT_FLOAT_EQ(wah.autoPosition(QN::ZRB::TK::dbToGain(-19.5f)), 1.0f);

    setPedal(*model, 0.3f);
    const auto atRest = peakFrequency(wah.wah());
    model->setParameterNormalized(1, 1.0f);
    play(*model, std::vector<float>(4096, 0.0f));
    EXPECT_EQ(peakFrequency(wah.wah()), atRest) << "silence leaves the pedal's row";
    play(*model, EffectTest::sine(440.0f, 0.5f, int(fs), fs));
    EXPECT_NEAR(peakFrequency(wah.wah()), wah.resonance(127).hz, 0.03 * wah.resonance(127).hz);
}

TEST(InductorWahs, APedalJumpSweepsTheRowsAcrossTheNextBlockAndRestsOnTheLastRowAfterIt)
{
    constexpr int block = 64;
    const auto model = bringUpModel(39, block);
    const auto& wah = kernelOf<HaldenWahKernel>(*model);
    setPedal(*model, 0.0f);
    const auto reference = bringUpModel(39, block);
    setPedal(*reference, (125.5f / 127.0f));
    setPedal(*reference, (125.5f / 127.0f)); // row int(127 * 63/64) = 125

    model->setParameterNormalized(0, 1.0f);
    play(*model, std::vector<float>(block, 0.0f), block);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(wah.wah().b[k], kernelOf<HaldenWahKernel>(*reference).wah().b[k]);
    play(*model, std::vector<float>(block, 0.0f), block);
    EXPECT_NEAR(peakFrequency(wah.wah()), wah.resonance(127).hz, 0.03 * wah.resonance(127).hz);
}

TEST(Wah, ThePedalSweepsBothFiltersFrom300HzTo1500HzOnASquareLaw)
{
    EXPECT_EQ(WahKernel::indexOf(0.0f), 0);
    EXPECT_EQ(WahKernel::indexOf(0.5f), 31);
    EXPECT_EQ(WahKernel::indexOf(1.0f), 63);
    EXPECT_NEAR(WahKernel::frequencyOf(31), 590.6f, 0.05f);
    const auto model = bringUpModel(4);
    const auto& wah = kernelOf<WahKernel>(*model);
    for (const auto& [position, hz] : {std::pair{0.0f, 300.0}, {0.5f, 590.6}, {1.0f, 1500.0}})
    {
        setPedal(*model, position);
        // The resonant low-pass (Q 4) peaks just below its frequency and has gain Q at it; the high-pass
        // (Q 1) has gain 1 at 0.95 of it and falls by 12 dB an octave below.
        EXPECT_NEAR(peakFrequency(wah.lowpassSection()), hz * std::sqrt(1.0 - 1.0 / 32.0), 0.01 * hz)
            << position;
        EXPECT_NEAR(responseAt(wah.lowpassSection(), hz, fs), 4.0, 0.01) << position;
        EXPECT_NEAR(responseAt(wah.highpassSection(), 0.95 * hz, fs), 1.0, 0.01) << position;
        EXPECT_NEAR(responseAt(wah.highpassSection(), 0.95 * hz / 4.0, fs), 1.0 / 16.0, 0.005) << position;
    }
}

TEST(Wah, AutoModeStepsOncePerBlockFromThePedalToTheTopAsTheEnvelopeRises)
{
    const auto model = bringUpModel(4, 64); // pedal 0.5
    const auto& wah = kernelOf<WahKernel>(*model);
    EXPECT_FLOAT_EQ(wah.autoPosition(0.05f), 0.5f);
    EXPECT_FLOAT_EQ(wah.autoPosition(0.275f), 0.75f);
    EXPECT_FLOAT_EQ(wah.autoPosition(0.5f), 1.0f);

    model->setParameterNormalized(1, 1.0f);
    play(*model, std::vector<float>(64, 0.0f), 64);
    const double quiet = peakFrequency(wah.lowpassSection());
    play(*model, std::vector<float>(4096, 0.9f), 64);
    EXPECT_GT(peakFrequency(wah.lowpassSection()), 1.4 * quiet);
    EXPECT_NEAR(peakFrequency(wah.lowpassSection()), 1500.0 * std::sqrt(1.0 - 1.0 / 32.0), 15.0);
}

TEST(EnvFilter, TheCutoffFollowsThePlayingLevelFromItsSettingUpByTheDepth)
{
    const auto model = bringUpModel(5, 32);
    const auto& filter = kernelOf<EnvFilterKernel>(*model);
    EXPECT_EQ(filter.resonance(), 1); // 1.3 on the knob rounds to Q 4
    model->setParameterNormalized(0, 0.5f);
    model->applyQueuedParameters();
    EXPECT_EQ(filter.resonance(), 3); // Q 8
    // The set at a cutoff: gain Q·(+2 dB) at the cutoff, found from the low-pass's peak.
    const auto cutoffPlayed = [&] { return peakFrequency(filter.filter()); };
    const auto rowHz = [](int row) { return double(EnvFilterKernel::frequencyOf(row)); };

    model->setParameterNormalized(2, 1.0f); // 3500 Hz
    model->setParameterNormalized(1, 0.0f); // no depth
    play(*model, std::vector<float>(128, 0.0f), 32);
    EXPECT_NEAR(cutoffPlayed(), rowHz(43), 0.01 * rowHz(43));
    EXPECT_NEAR(responseAt(filter.filter(), rowHz(43), fs), 8.0 * QN::ZRB::TK::dbToGain(2.0f), 0.05);
    play(*model, std::vector<float>(4096, 0.9f), 32);
    EXPECT_NEAR(cutoffPlayed(), rowHz(43), 0.01 * rowHz(43)) << "without depth the level moves nothing";

    model->setParameterNormalized(2, 0.0f); // 100 Hz
    model->setParameterNormalized(1, 1.0f);
    model->reset(); // forgets the loud envelope
    play(*model, std::vector<float>(64, 0.0f), 32);
    const double quiet = cutoffPlayed();
    EXPECT_LT(quiet, 120.0);
    std::vector<double> cutoffs;
    for (const float level : {0.1f, 0.3f, 0.9f})
    {
        play(*model, std::vector<float>(2048, level), 32);
        cutoffs.push_back(cutoffPlayed());
    }
    EXPECT_TRUE(EffectTest::risesBy(cutoffs, 1.5));
    EXPECT_NEAR(cutoffs.back(), rowHz(int(63 * 0.30612242f)), 0.02 * rowHz(19));
}

TEST(EnvFilter, TheFilterChangesOnlyEvery64SamplesCountedAcrossBlocks)
{
    const auto model = bringUpModel(5, 32);
    const auto& filter = kernelOf<EnvFilterKernel>(*model);
    model->setParameterNormalized(1, 1.0f);
    play(*model, std::vector<float>(64, 0.0f), 32);
    const float quietB0 = filter.filter().b[0];
    play(*model, std::vector<float>(32, 0.9f), 32); // the update at sample 64 saw silence
    EXPECT_EQ(filter.filter().b[0], quietB0);
    play(*model, std::vector<float>(32, 0.9f), 32);
    EXPECT_EQ(filter.filter().b[0], quietB0);
    play(*model, std::vector<float>(1, 0.9f), 1); // sample 128 starts a period: the loud envelope
    EXPECT_NE(filter.filter().b[0], quietB0);
}

namespace
{
// Ids of the voicing wah's switches and knobs.
enum WendoId
{
    wendoPedal = 0,
    wendoVoice = 1,
    wendoDrive = 2,
    wendoInductor = 3,
    wendoMode = 4
};

void setKnobs(Models::ModelBase& model, std::initializer_list<std::pair<int, float>> knobs)
{
    for (const auto& [id, value] : knobs)
        model.setParameterNormalized(id, value);
    play(model, std::vector<float>(512, 0.0f));
}

double shelfDb(const QN::ZRB::TK::BiquadSection& s, double hz)
{
    return EffectTest::decibels(responseAt(s, hz, fs));
}
} // namespace

TEST(WendoWah, TheTablesTheInductorAndTheDriveSetTheResonanceEachRowPlays)
{
    const auto model = bringUpModel(79);
    const auto& wah = kernelOf<WendoWahKernel>(*model);
    struct Case
    {
        float mode, voice, inductor, drive;
        int row;
        double hz, q;
    };
    const Case cases[] = {
        {0, 1, 0, 0.6f, 0, 417.58, 9.186},     // mode 0 plays the first table whatever the voice
        {0, 0, 0, 1, 127, 2020.3, 2.652},      // and leaves Q alone at any drive
        {0, 0, 1, 0, 0, 417.58 - 25, 9.186},   // the inductor lowers the heel by 25 Hz
        {0, 0, 1, 0, 127, 2020.3 - 90, 2.652}, // and the toe by 90 Hz
        {1, 1, 0, 0.5f, 0, 301.39, 23.537},    // the voice table in the driven mode
        {1, 1, 0, 0.5f, 127, 1500.0, 4.0},
        {1, 1, 0, 1, 127, 1500.0, 0.65 * 4.0},      // full drive: Q at 65 %
        {1, 0, 0, 0.75f, 0, 417.58, 0.825 * 9.186}, // half way between
    };
    for (const Case& c : cases)
    {
        setKnobs(
            *model,
            {{wendoMode, c.mode}, {wendoVoice, c.voice}, {wendoInductor, c.inductor}, {wendoDrive, c.drive}});
        const WahResonance r = wah.playedResonance(c.row);
        EXPECT_NEAR(r.hz, c.hz, 1e-6) << c.row << " mode " << c.mode;
        EXPECT_NEAR(r.q, c.q, 1e-6) << c.row << " mode " << c.mode;
    }
}

TEST(WendoWah, TheCircuitTablesPassTheirPrintedRowsAndRiseInFrequencyAndGainWhileQFalls)
{
    const auto model = bringUpModel(79);
    const auto& wah = kernelOf<WendoWahKernel>(*model);
    struct Table
    {
        float mode, voice;
        std::vector<TellingResonance> printed;
    };
    const Table tables[] = {{0,
                             0,
                             {{0, 417.58, 9.186, -6.803},
                              {32, 513.3, 7.6202, -3.3114},
                              {64, 795.21, 5.1818, 4.3573},
                              {96, 1203.4, 3.7124, 11.731},
                              {127, 2020.3, 2.652, 20.69}}},
                            {1,
                             1,
                             {{0, 301.39, 23.537, -13.442},
                              {32, 371.3, 13.28, -9.6865},
                              {64, 585.35, 7.4589, -1.2721},
                              {96, 882.07, 5.4743, 5.7679},
                              {127, 1500.0, 4.0, 14.568}}}};
    for (const Table& t : tables)
    {
        SCOPED_TRACE(t.voice);
        // Drive 0.5 leaves Q as the table gives it.
        setKnobs(*model,
                 {{wendoMode, t.mode}, {wendoVoice, t.voice}, {wendoInductor, 0}, {wendoDrive, 0.5f}});
        for (const TellingResonance& row : t.printed)
        {
            // The circuit passes every printed frequency and the heel and toe exactly, the other Qs within
            // 0.4 % and gains within 0.05 dB.
            const bool end = row.row == 0 || row.row == wahPositions - 1;
            const WahResonance r = wah.playedResonance(row.row);
            EXPECT_NEAR(r.hz, row.hz, 1e-7 * row.hz) << row.row;
            EXPECT_NEAR(r.q, row.q, (end ? 1e-9 : 0.004) * row.q) << row.row;
            EXPECT_NEAR(r.gainDb, row.gainDb, end ? 1e-9 : 0.05) << row.row;
        }
        for (int i = 1; i < wahPositions; ++i)
        {
            const WahResonance r = wah.playedResonance(i), previous = wah.playedResonance(i - 1);
            EXPECT_GT(r.hz, previous.hz) << i;
            EXPECT_LT(r.q, previous.q) << i;
            EXPECT_GT(r.gainDb, previous.gainDb) << i;
        }
    }
}

TEST(WendoWah, ThePeakMovesWithThePedalAndTheDriveSetsInputGainAndShelves)
{
    const auto model = bringUpModel(79);
    const auto& wah = kernelOf<WendoWahKernel>(*model);
    setKnobs(*model, {{wendoInductor, 0}});
    double previous = 0.0;
    for (const float position : {0.0f, 0.5f, 1.0f})
    {
        setPedal(*model, position);
        const double peak = peakFrequency(wah.wah()), hz = wah.playedResonance(int(127 * position)).hz;
        EXPECT_GT(peak, 1.2 * previous);
        EXPECT_NEAR(peak, hz, 0.05 * hz) << position;
        previous = peak;
    }
    setKnobs(*model, {{wendoDrive, 0.5f}});
    EXPECT_NEAR(wah.inputGainDb(), 4.93, 0.01);
    EXPECT_NEAR(shelfDb(wah.highDriveShelf(), 1390.0), 0.0, 1e-4);
    EXPECT_NEAR(shelfDb(wah.lowDriveShelf(), 612.0), 0.0, 1e-4);
    setKnobs(*model, {{wendoDrive, 1.0f}});
    EXPECT_NEAR(wah.inputGainDb(), 10.0, 0.01);
    // A shelf has half its gain at its frequency: +6.8 dB above 1390 Hz, -3.5 dB below 612 Hz.
    EXPECT_NEAR(shelfDb(wah.highDriveShelf(), 1390.0), 3.4, 0.01);
    EXPECT_NEAR(shelfDb(wah.highDriveShelf(), 20000.0), 6.8, 0.3);
    EXPECT_NEAR(shelfDb(wah.lowDriveShelf(), 612.0), -1.75, 0.01);
    EXPECT_NEAR(shelfDb(wah.lowDriveShelf(), 20.0), -3.5, 0.05);
}

// With the pedal still, the chain after the input filter fills and drains two wavefronts within each block:
// any split into blocks, those shorter than the wavefronts' depth included, gives the samples of whole
// blocks bit for bit, in each mode's chain of five, six or seven sections.
TEST(WendoWah, AnySplitIntoBlocksOfAStillPedalGivesTheSameSamples)
{
    const std::vector<float> x = EffectTest::guitarNote(196.0f, 0.5f, 1024, fs);
    struct Case
    {
        float mode, voice;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{1.0f, 0.0f}})
    {
        const auto inBlocks = [&](int size)
        {
            WendoWahKernel wah;
            wah.setSampleRate(fs);
            wah.setMode(c.mode);
            wah.setVoice(c.voice);
            wah.setDrive(0.8f);
            return EffectTest::run(wah, x, size);
        };
        const std::vector<float> whole = inBlocks(256);
        for (const int size : {1, 2, 5, 6, 63})
        {
            const std::vector<float> split = inBlocks(size);
            for (size_t i = 0; i < x.size(); ++i)
                ASSERT_EQ(split[i], whole[i]) << "mode " << c.mode << ", voice " << c.voice << ", blocks of "
                                              << size << ", sample " << i;
        }
    }
}
