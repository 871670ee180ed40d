// The voicing stomp: its voicings, its crossfades, its volume filters and its pickup switches.
#include "dsp/effects/drive/ScarlockKernel.h"

#include "tests/dsp/blocks/FilterResponse.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace EffectTest;
using Band = ScarlockKernel::Band;
using QN::ZRB::TK::MultiBandEq;

namespace
{
// Checks a guitar voicing kernel against references built independently in this file: a printed
// list of equaliser settings, textbook filter formulas, and a fade computed sample by sample. The
// text list is parsed into bands, which are compared with the kernel's table and also turned into
// expected gains for sine measurements. Every kernel comes from one helper that sets the controls
// and then resets, so a control changed after that is what starts a fade. The switch logic that
// turns six booleans into a combination number is tested separately, without audio.
constexpr float fs = 48000.0f;

// The 28 voicings as printed: six bands (off, PK peak with gain, frequency and Q, LS and HS shelves
// with gain, frequency and slope S), then the output gain in dB.
constexpr const char* printedVoicings = R"(
off ; off ; off ; off ; off ; off | 0
PK 2.9 dB 122 Hz Q 0.7 ; PK -2.2 dB 426 Hz Q 0.7 ; PK -3.5 dB 12400 Hz Q 1.85 ; PK -11 dB 4070 Hz Q 0.97 ; PK 3.5 dB 7650 Hz Q 0.58 ; off | -4.6
PK -2.3 dB 105 Hz Q 1.41 ; PK -0.3 dB 426 Hz Q 0.7 ; PK -3.5 dB 12400 Hz Q 1.85 ; PK -9.8 dB 4070 Hz Q 1.25 ; PK 2.9 dB 5470 Hz Q 1.1 ; off | -4.6
PK -7.4 dB 103 Hz Q 0.78 ; PK -4.9 dB 463 Hz Q 2.71 ; PK 3.7 dB 1310 Hz Q 0.53 ; PK -9.8 dB 4290 Hz Q 1.24 ; PK 3.6 dB 6580 Hz Q 1.25 ; PK -4 dB 17260 Hz Q 1.1 | -4.6
PK 4.7 dB 59 Hz Q 0.26 ; PK 4.4 dB 503 Hz Q 0.92 ; PK 2.4 dB 1100 Hz Q 1.42 ; PK -5.4 dB 3520 Hz Q 1.53 ; PK 1.9 dB 6260 Hz Q 1.25 ; PK -5.3 dB 10230 Hz Q 1.21 | -4.6
PK 5.4 dB 71 Hz Q 1 ; PK 4.6 dB 195 Hz Q 0.7 ; off ; PK 2.9 dB 1330 Hz Q 0.7 ; PK -4.2 dB 4000 Hz Q 1.55 ; PK -5.8 dB 12210 Hz Q 0.87 | -4.6
PK 3.7 dB 39 Hz Q 1 ; PK 3.5 dB 195 Hz Q 0.7 ; off ; PK 6.2 dB 769 Hz Q 0.7 ; PK -4.4 dB 3570 Hz Q 1.55 ; PK -5.7 dB 10740 Hz Q 1.12 | -4.6
PK -6.4 dB 60 Hz Q 0.46 ; PK -12.2 dB 337 Hz Q 0.79 ; PK 3.7 dB 854 Hz Q 0.99 ; PK 5.7 dB 1700 Hz Q 0.7 ; PK -1.3 dB 8640 Hz Q 1.55 ; PK -2.4 dB 13510 Hz Q 2.69 | -4.6
PK -3.9 dB 58 Hz Q 1 ; PK -7.1 dB 345 Hz Q 1.16 ; PK 3.7 dB 765 Hz Q 0.99 ; PK 6.6 dB 1590 Hz Q 0.7 ; PK -4.5 dB 3270 Hz Q 1.79 ; PK -4 dB 11370 Hz Q 1.41 | -4.6
PK -11.2 dB 59 Hz Q 0.2 ; PK -8 dB 418 Hz Q 1.36 ; PK 3.7 dB 765 Hz Q 0.48 ; PK 6.2 dB 2280 Hz Q 0.7 ; PK -4.7 dB 5070 Hz Q 0.85 ; PK -3.1 dB 14380 Hz Q 1.41 | -4.6
PK 7.6 dB 30 Hz Q 0.43 ; PK 8.4 dB 220 Hz Q 0.48 ; PK 7.7 dB 905 Hz Q 1.23 ; PK -3.1 dB 1590 Hz Q 2.69 ; PK -4.4 dB 4150 Hz Q 2.86 ; PK -4.6 dB 8750 Hz Q 1.6 | -4.6
PK -15 dB 100 Hz Q 0.78 ; PK -5.3 dB 100 Hz Q 0.3 ; PK 10.8 dB 1180 Hz Q 0.53 ; off ; off ; PK -2.6 dB 5830 Hz Q 1.6 | -4.6
PK 3 dB 179 Hz Q 0.78 ; PK -4 dB 398 Hz Q 0.3 ; PK 9.3 dB 2210 Hz Q 0.53 ; off ; off ; PK -9.1 dB 6040 Hz Q 0.9 | -4.6
PK 2.9 dB 35 Hz Q 0.55 ; PK 3 dB 318 Hz Q 0.3 ; PK 6.8 dB 1780 Hz Q 0.7 ; PK -2.1 dB 3510 Hz Q 2.26 ; PK -4.5 dB 6200 Hz Q 0.56 ; PK 2.9 dB 11820 Hz Q 2.43 | -4.6
off ; off ; off ; off ; off ; off | 0
off ; PK 5.3 dB 154 Hz Q 0.56 ; off ; off ; HS 11.7 dB 5420 Hz S 1.33 ; HS -6.9 dB 10690 Hz S 3 | -11.8
off ; PK 1.7 dB 154 Hz Q 0.56 ; PK 2.9 dB 773 Hz Q 0.7 ; off ; HS 9.9 dB 4170 Hz S 2.13 ; HS -6.6 dB 10690 Hz S 2.25 | -11.8
off ; PK -2.3 dB 113 Hz Q 1.83 ; LS -7.4 dB 603 Hz S 2.21 ; PK -4.3 dB 3720 Hz Q 1.43 ; PK 10 dB 7010 Hz Q 0.95 ; HS -4.8 dB 14920 Hz S 1.38 | -6.5
HS -7.5 dB 976 Hz S 1.23 ; PK 13.9 dB 5610 Hz Q 1.43 ; PK 2.6 dB 11000 Hz Q 0.25 ; off ; off ; off | -4.1
off ; off ; PK -2.2 dB 606 Hz Q 1.62 ; PK -4.3 dB 1630 Hz Q 3.11 ; PK 4.3 dB 5690 Hz Q 1.57 ; PK -3.8 dB 14350 Hz Q 1.62 | -4.5
off ; PK -2.6 dB 236 Hz Q 0.7 ; PK 2.1 dB 606 Hz Q 1.62 ; PK -4 dB 2460 Hz Q 0.9 ; PK 7.8 dB 5690 Hz Q 1.57 ; PK -3.7 dB 10750 Hz Q 0.65 | -4.5
PK -5.7 dB 369 Hz Q 1 ; PK 11.2 dB 1280 Hz Q 0.7 ; PK 13.6 dB 4740 Hz Q 0.96 ; PK 8.1 dB 8750 Hz Q 0.96 ; PK 6.8 dB 16940 Hz Q 0.58 ; off | -15
off ; HS 10.5 dB 514 Hz S 1.31 ; PK 0.9 dB 1580 Hz Q 0.9 ; PK -1.6 dB 2700 Hz Q 1.57 ; PK 8.6 dB 5970 Hz Q 1.75 ; off | -14.7
PK -7.8 dB 576 Hz Q 1 ; PK 11.2 dB 1280 Hz Q 0.42 ; PK 9.2 dB 4800 Hz Q 0.96 ; PK 8.1 dB 8750 Hz Q 0.96 ; HS 12 dB 16940 Hz S 0.54 ; PK -8.3 dB 139 Hz Q 0.93 | -15
off ; PK 4.3 dB 5890 Hz Q 2.6 ; PK 3.3 dB 1030 Hz Q 1.4 ; PK -7.9 dB 1670 Hz Q 0.7 ; PK -4.5 dB 9880 Hz Q 2.66 ; PK -3 dB 17810 Hz Q 1.85 | -0.9
off ; PK -15 dB 92 Hz Q 0.7 ; PK 13 dB 1030 Hz Q 0.7 ; PK 7.7 dB 5100 Hz Q 0.6 ; PK 10.1 dB 12820 Hz Q 0.26 ; off | -15
off ; off ; PK -5.1 dB 519 Hz Q 2.54 ; PK 10.3 dB 3990 Hz Q 0.36 ; HS 3.3 dB 15900 Hz S 0.78 ; off | -10.3
off ; PK -3.7 dB 243 Hz Q 1.25 ; PK 1 dB 1590 Hz Q 1.1 ; PK 4.1 dB 5530 Hz Q 2.59 ; PK 2.4 dB 12720 Hz Q 3.01 ; off | -3.8
)";

// One line of the list after parsing. Bands keep their printed position, "off" entries included,
// so that index i here can be compared with band i of the kernel's table.
struct PrintedVoicing
{
    std::vector<Band> bands;
    float outputDb;
};

// Turns each non-empty line into one voicing by reading words in a fixed order. The line number is
// the voicing number, so reordering lines in the list changes which table entry they are checked
// against.
std::vector<PrintedVoicing> parseVoicings()
{
    std::vector<PrintedVoicing> voicings;
    std::istringstream lines(printedVoicings);
    for (std::string line; std::getline(lines, line);)
    {
        // The raw string opens with a line break, so the first line read is empty; without this
        // skip it would become a voicing and shift all the others by one.
        if (line.empty()) continue;
        // With the separators turned into spaces, the stream extraction sees only words and
        // numbers, and "off" takes up exactly one word.
        std::replace(line.begin(), line.end(), ';', ' ');
        std::replace(line.begin(), line.end(), '|', ' ');
        std::istringstream words(line);
        PrintedVoicing v{};
        for (int i = 0; i < MultiBandEq::bandCount; ++i)
        {
            std::string kind, unit;
            words >> kind;
            Band band{};
            if (kind != "off")
            {
                band.enabled = true;
                // Any word other than PK and LS is read as a high shelf, so a misspelt kind in the
                // list is not rejected here.
                band.type = kind == "PK"   ? MultiBandEq::peak
                            : kind == "LS" ? MultiBandEq::lowShelf
                                           : MultiBandEq::highShelf;
                float q = 0.0f;
                // Units and the letter Q or S are read into `unit` and dropped. "PK -11 dB 4070 Hz
                // Q 0.97" gives gain -11, skips dB, frequency 4070, skips Hz and Q, then q = 0.97,
                // which goes to peakQ for a peak and to shelfSlope for a shelf.
                words >> band.gainDb >> unit >> band.frequency >> unit >> unit >> q;
                (band.type == MultiBandEq::peak ? band.peakQ : band.shelfSlope) = q;
            }
            v.bands.push_back(band);
        }
        words >> v.outputDb;
        voicings.push_back(v);
    }
    return voicings;
}

// The digital response of the audio-EQ cookbook peak and shelves at `hz`.
double bandMagnitude(const Band& band, double hz)
{
    // A is the square root of the band's linear gain, hence 40 rather than 20. For -11 dB, A is
    // about 0.531, and the peak's response at its own frequency is A * A, about 0.282.
    const double A = std::pow(10.0, band.gainDb / 40.0);
    const double w = 2.0 * std::numbers::pi * band.frequency / fs, c = std::cos(w), s = std::sin(w);
    double b[3], a[3];
    if (band.type == MultiBandEq::peak)
    {
        const double alpha = s / (2.0 * band.peakQ);
        b[0] = 1 + alpha * A, b[1] = -2 * c, b[2] = 1 - alpha * A;
        a[0] = 1 + alpha / A, a[1] = -2 * c, a[2] = 1 - alpha / A;
    }
    else
    {
        // A slope above 1 makes (1 / S - 1) negative, so the root stays real only while the gain
        // is moderate. The steepest printed shelf, -6.9 dB with S 3, gives A + 1 / A of about 2.16
        // and a radicand of 2 - 1.44 = 0.56.
        const double beta = s * std::sqrt(A) * std::sqrt((A + 1 / A) * (1 / band.shelfSlope - 1) + 2);
        // The high shelf is the low shelf mirrored in frequency: the cosine terms and both middle
        // coefficients change sign, so one set of formulas serves both.
        const double sign = band.type == MultiBandEq::lowShelf ? 1.0 : -1.0;
        b[0] = A * ((A + 1) - sign * (A - 1) * c + beta);
        b[1] = sign * 2 * A * ((A - 1) - sign * (A + 1) * c);
        b[2] = A * ((A + 1) - sign * (A - 1) * c - beta);
        a[0] = (A + 1) + sign * (A - 1) * c + beta;
        a[1] = -sign * 2 * ((A - 1) + sign * (A + 1) * c);
        a[2] = (A + 1) + sign * (A - 1) * c - beta;
    }
    // Dividing by a[0] makes the leading denominator coefficient 1, which is why only the two
    // remaining ones are passed on.
    const double bn[3] = {b[0] / a[0], b[1] / a[0], b[2] / a[0]}, an[2] = {a[1] / a[0], a[2] / a[0]};
    return magnitudeAt(bn, an, 2, hz, fs);
}

// A kernel at 48 kHz settled on one source guitar and combination, at full volume unless given.
ScarlockKernel voiced(int pickup, int combination, float volume = 1.0f, int block = 256)
{
    // All controls are set before reset(), so the returned kernel starts on the chosen voicing.
    // Tests that want a fade call setCombination() on the result. `block` has to cover the largest
    // block a test will process, which is why one test below asks for 512 to run blocks of 500.
    ScarlockKernel k;
    k.prepare();
    k.setSampleRate(fs);
    k.setMaxBlockSize(block);
    k.setVolume(volume);
    k.setPickup(float(pickup));
    k.setCombination(combination);
    k.reset();
    return k;
}

// The steady gain of the kernel at `hz`.
double gainAt(ScarlockKernel kernel, float hz)
{
    // The kernel is taken by value because running it advances its filters; the caller's object is
    // left as it was. Dividing by the sine's amplitude of 0.5 turns the measured level into a
    // gain.
    const auto y = run(kernel, sine(hz, 0.5f, 40000, fs));
    return amplitudeAt(y, hz, fs, 8000) / 0.5;
}
} // namespace

TEST(ScarlockKernel, TheTableHoldsThePrintedVoicings)
{
    const auto printed = parseVoicings();
    // This stops the test on a count mismatch, because the loop below indexes the parsed list with
    // the kernel's voicing numbers.
    ASSERT_EQ(printed.size(), size_t(ScarlockKernel::voicingCount));
    for (int v = 0; v < ScarlockKernel::voicingCount; ++v)
    {
        const auto& table = ScarlockKernel::voicingAt(v);
        EXPECT_EQ(table.outputDb, printed[size_t(v)].outputDb) << "voicing " << v;
        for (int i = 0; i < MultiBandEq::bandCount; ++i)
        {
            const Band& got = table.bands[i];
            const Band& want = printed[size_t(v)].bands[size_t(i)];
            EXPECT_EQ(got.enabled, want.enabled) << "voicing " << v << " band " << i;
            // The parser leaves the fields of an "off" band at their defaults, so nothing beyond
            // the enabled flag is compared for it.
            if (!want.enabled) continue;
            EXPECT_EQ(got.type, want.type) << "voicing " << v << " band " << i;
            // Exact equality is intended: the printed decimal and the table's value must be the
            // same float. A table entry that was recomputed or rounded differently fails.
            EXPECT_EQ(got.gainDb, want.gainDb) << "voicing " << v << " band " << i;
            EXPECT_EQ(got.frequency, want.frequency) << "voicing " << v << " band " << i;
            EXPECT_EQ(got.passQ, 0.0f) << "voicing " << v << " band " << i;
            EXPECT_EQ(want.type == MultiBandEq::peak ? got.peakQ : got.shelfSlope,
                      want.type == MultiBandEq::peak ? want.peakQ : want.shelfSlope)
                << "voicing " << v << " band " << i;
        }
    }
}

// Each voicing moves the frequencies its bands name by the cascade of its bands and its output gain,
// measured against the unvoiced path (pickup 1) so that the volume filters drop out.
TEST(ScarlockKernel, EachVoicingShapesTheFrequenciesItsBandsName)
{
    const auto printed = parseVoicings();
    for (int v = 0; v < ScarlockKernel::voicingCount; ++v)
    {
        // The table holds the combinations of pickup 0 first and those of pickup 2 after them.
        // With 14 combinations, voicing 17 is pickup 2 with combination 3.
        const int pickup = v < ScarlockKernel::combinationCount ? 0 : 2;
        const int combination = v % ScarlockKernel::combinationCount;
        // The fixed 1000 Hz probe gives voicings whose bands are all off a frequency to be checked
        // at; there the expected gain is the output gain alone.
        std::vector<float> probes = {1000.0f};
        for (const Band& band : printed[size_t(v)].bands)
            if (band.enabled) probes.push_back(band.frequency);
        for (const float hz : probes)
        {
            double expected = std::pow(10.0, printed[size_t(v)].outputDb / 20.0);
            // Bands in series multiply, so their decibels add. For voicing 1 at 4070 Hz, its
            // fourth band gives -11 dB and the output gain -4.6 dB, and the other bands add
            // whatever they still contribute at that frequency.
            for (const Band& band : printed[size_t(v)].bands)
                if (band.enabled) expected *= bandMagnitude(band, hz);
            const double got = gainAt(voiced(pickup, combination), hz) / gainAt(voiced(1, combination), hz);
            EXPECT_NEAR(decibels(got), decibels(expected), 0.05) << "voicing " << v << " at " << hz << " Hz";
        }
    }
}

// A voicing change at sample 2000 fades linearly from the old voicing to the new one, whose
// equaliser starts from rest; a second change back, 500 samples in, turns the fade round from where
// it stands. Blocks of 100 samples end the fade inside a block. The volume filters after the fade
// blur the mix by less than the tolerance.
TEST(ScarlockKernel, AVoicingChangeCrossfadesWithoutAJump)
{
    struct Case
    {
        const char* what;
        int backAt; // samples after the change; 0: no change back
    };
    // The change falls on a block boundary because the control is set between process() calls. A
    // fade takes 1024 samples, so it finishes at sample 3023, within the block that starts at
    // 3000.
    constexpr int block = 100, changeAt = 2000, length = 6000, from = 1, to = 3;
    const auto x = sine(4000.0f, 2.0f, length, fs);
    for (const Case c : {Case{"one change", 0}, Case{"turned back", 500}})
    {
        auto kernel = voiced(0, from, 1.0f, block);
        std::vector<float> y(x.size());
        for (int pos = 0; pos < length; pos += block)
        {
            if (pos == changeAt) kernel.setCombination(to);
            if (c.backAt && pos == changeAt + c.backAt) kernel.setCombination(from);
            kernel.process(x.data() + pos, y.data() + pos, block);
        }
        auto oldVoicing = voiced(0, from), newVoicing = voiced(0, to);
        const auto before = run(oldVoicing, x);
        // The reference for the new voicing is a fresh kernel fed from the change onwards,
        // matching an equaliser that starts from rest. The old voicing's reference runs over the
        // whole input, since that equaliser keeps its state during the fade.
        const auto after = run(newVoicing, std::vector<float>(x.begin() + changeAt, x.end()));
        float largestStep = 0.0f, referenceStep = 0.0f;
        for (int i = 1; i < length; ++i)
        {
            const int k = i - changeAt; // samples since the change
            float weight = k < 0 ? 0.0f : std::min(float(k + 1) / 1024.0f, 1.0f);
            // Turning back continues from the weight already reached. Sample k = 499 has 500 /
            // 1024, k = 500 has (1000 - 500 - 1) / 1024 = 499 / 1024, and the weight is back at 0
            // at k = 999.
            if (c.backAt && k >= c.backAt) weight = std::max(float(2 * c.backAt - k - 1) / 1024.0f, 0.0f);
            const float expected =
                k < 0 ? before[size_t(i)] : (1.0f - weight) * before[size_t(i)] + weight * after[size_t(k)];
            ASSERT_NEAR(y[size_t(i)], expected, 0.005f) << c.what << ", sample " << i;
            largestStep = std::max(largestStep, std::fabs(y[size_t(i)] - y[size_t(i - 1)]));
            referenceStep = std::max(referenceStep, std::fabs(before[size_t(i)] - before[size_t(i - 1)]));
            if (k > 0)
                referenceStep = std::max(referenceStep, std::fabs(after[size_t(k)] - after[size_t(k - 1)]));
        }
        // The steepest sample-to-sample step of the two unfaded signals sets the scale for what
        // counts as a jump, so the limit follows the test tone's level and frequency.
        EXPECT_LT(largestStep, 1.2f * referenceStep) << c.what;
    }
}

// With "Pickup" 1 the equalisers are skipped whatever the combination, and with combination 0 (no
// pickup on) the equaliser has no band and passes its input: either way only the volume filters
// sound, which follow the cookbook peak and low-pass of the volume's law.
TEST(ScarlockKernel, TheVolumeFiltersAloneSoundWhenNoVoicingApplies)
{
    const auto x = sine(700.0f, 0.5f, 4096, fs);
    auto plain = voiced(1, 0);
    const auto reference = run(plain, x);
    for (const auto& [pickup, combination] : std::vector<std::pair<int, int>>{{1, 10}, {0, 0}, {2, 0}})
    {
        auto kernel = voiced(pickup, combination);
        // Exact equality shows that an equaliser without bands alters no sample.
        EXPECT_EQ(run(kernel, x), reference) << "pickup " << pickup << ", combination " << combination;
    }
    struct Case
    {
        float volume, hz;
    };
    for (const Case c : {Case{1.0f, 1000.0f}, Case{1.0f, 12000.0f}, Case{0.5f, 200.0f}, Case{0.5f, 4580.0f},
                         Case{0.2f, 4580.0f}, Case{0.2f, 9000.0f}})
    {
        // The law for volume 0.5 gives a level of about 0.245 and a tone of about 0.375. That
        // means a presence peak of about 4.1 dB and a low-pass near 10165 Hz. At volume 1 the tone
        // is 0, so the peak is flat and the low-pass sits at 12300 Hz.
        const double level = std::pow(c.volume, 2.0263762), tone = std::pow(1.0 - c.volume, 1.4163761);
        const Band presence{.gainDb = float(11.0 * tone), .frequency = 4580.0f, .peakQ = 0.32f};
        // The cookbook's alpha is sin(w) / (2 Q), so 1.8 stands for a low-pass Q of 0.9.
        const double w = 2.0 * std::numbers::pi * (12300.0 - 5700.0 * tone) / fs, alpha = std::sin(w) / 1.8;
        const double b[3] = {(1 - std::cos(w)) / 2 / (1 + alpha), (1 - std::cos(w)) / (1 + alpha),
                             (1 - std::cos(w)) / 2 / (1 + alpha)};
        const double a[2] = {-2 * std::cos(w) / (1 + alpha), (1 - alpha) / (1 + alpha)};
        const double expected =
            0.795 * level * bandMagnitude(presence, c.hz) * magnitudeAt(b, a, 2, c.hz, fs);
        EXPECT_NEAR(decibels(gainAt(voiced(1, 0, c.volume), c.hz)), decibels(expected), 0.05)
            << "volume " << c.volume << " at " << c.hz << " Hz";
    }
    auto silent = voiced(0, 6, 0.0f);
    const auto y = run(silent, x);
    EXPECT_EQ(*std::max_element(y.begin(), y.end()), 0.0f);
}

// A fade runs sample by sample: odd block splits, empty blocks and in-place processing give the
// output of whole blocks into a separate buffer.
TEST(ScarlockKernel, AFadeInOddBlocksAndInPlaceGivesTheOutputOfWholeBlocks)
{
    const auto x = sine(300.0f, 0.5f, 3000, fs);
    auto whole = voiced(2, 4, 1.0f, 512), split = voiced(2, 4, 1.0f, 512);
    whole.setCombination(10);
    split.setCombination(10);
    const auto expected = run(whole, x, 500);
    std::vector<float> y = x;
    // The lengths are used in turn, and `next` advances after an empty block too; otherwise the
    // loop would stay at length 0 for good. The last block is cut to what remains.
    const int splits[] = {1, 17, 0, 333};
    for (size_t pos = 0, next = 0; pos < y.size(); ++next)
    {
        const int n = std::min(splits[next % 4], int(y.size() - pos));
        split.process(y.data() + pos, y.data() + pos, n);
        pos += size_t(n);
    }
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], expected[i], 1e-6f) << "sample " << i;
}

TEST(PickupSwitches, EveryCombinationOfSwitchesSelectsItsNumber)
{
    struct Case
    {
        bool neck, middle, bridge, neckPhase, middlePhase, bridgePhase;
        int combination;
    };
    // Only the phases of pickups that are on count, and only relative to each other. Neck and
    // middle give 4 when their phases agree and 7 when they differ, whatever the bridge phase is.
    // With all three on, equal phases give 10, and otherwise the odd one out picks 11 for neck, 12
    // for middle and 13 for bridge, so 101 and 010 are both 12.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 0, 0},  {1, 0, 0, 0, 1, 1, 1},  {0, 1, 0, 1, 0, 1, 2},  {0, 0, 1, 1, 1, 0, 3},
        {1, 1, 0, 0, 0, 1, 4},  {1, 0, 1, 1, 0, 1, 5},  {0, 1, 1, 1, 0, 0, 6},  {1, 1, 0, 1, 0, 1, 7},
        {1, 0, 1, 1, 1, 0, 8},  {0, 1, 1, 0, 1, 0, 9},  {1, 1, 1, 0, 0, 0, 10}, {1, 1, 1, 1, 1, 1, 10},
        {1, 1, 1, 0, 1, 1, 11}, {1, 1, 1, 1, 0, 1, 12}, {1, 1, 1, 0, 1, 0, 12}, {1, 1, 1, 1, 1, 0, 13},
    };
    for (const Case& c : cases)
    {
        const PickupSwitches s{.on = {c.neck, c.middle, c.bridge, c.neckPhase, c.middlePhase, c.bridgePhase}};
        EXPECT_EQ(s.combination(), c.combination)
            << c.neck << c.middle << c.bridge << " phases " << c.neckPhase << c.middlePhase << c.bridgePhase;
    }
}
