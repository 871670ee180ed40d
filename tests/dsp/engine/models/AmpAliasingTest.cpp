#include "dsp/blocks/fft/RealFFT.h"
#include "dsp/engine/models/Catalogue.h"
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

// Every built high-gain head with its gain knobs turned fully up, played a steady 1.3 kHz tone as the rig
// engine plays it (48 kHz, oversampling on): what comes out away from the tone's harmonics is aliasing,
// noise or a circuit running away, and a listener hears it as a grainy, off-key fizz over the note. The
// bound is what the metal heads of the other families reach with their nonlinear stages oversampled: the
// fizz 28 to 36 dB under the note (the Metal 150, the fizziest of them, at -28.3 dB), so a new head is no
// fizzier than the fizziest of those. A head's chorus or vibrato is switched off for the check: the sidebands it
// adds on purpose are not fizz.
using namespace CatalogueTest;

namespace
{
constexpr float fs = 48000.0f;
constexpr float tone = 1300.0f;
constexpr int fftSize = 16384;
constexpr double harmonicReach = 30.0; // Hz either side of a harmonic that its window's lobe may fill
constexpr double inharmonicBoundDb = -28.0;

std::vector<BuiltRow> builtHighGainHeads()
{
    const auto family = Models::Catalogue::highGainAmps();
    std::vector<BuiltRow> amps = builtRows();
    std::erase_if(amps, [&](const BuiltRow& built) {
        return built.factory != Factory::amp || std::none_of(family.begin(), family.end(), [&](const auto& row) {
                   return row.index == built.row->index;
               });
    });
    return amps;
}

bool names(std::string name, std::initializer_list<const char*> words)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return name.find(w) != std::string::npos; });
}

// Every knob named for gain or drive at its top, every chorus or vibrato switch off.
void turnGainUp(Models::ModelBase& amp)
{
    for (int position = 0; position < amp.declaredParameterCount(); ++position)
    {
        const int id = amp.parameterIdAt(position);
        const char* name = amp.parameterDescriptor(id).name;
        if (amp.isSwitch(id) && names(name, {"chorus", "vibrato"}))
            amp.setParameterNormalized(id, 0.0f);
        else if (!amp.isSwitch(id) && !amp.holdsPlainNumber(id) && names(name, {"gain", "drive"}))
            amp.setParameterNormalized(id, 1.0f);
    }
}

// The share of the power of y, under a Blackman-Harris window, that lies farther than harmonicReach from
// every multiple of the tone (DC included), in dB.
double inharmonicShareDb(const std::vector<float>& y)
{
    std::vector<float> buffer(size_t(fftSize) + 2, 0.0f);
    for (int i = 0; i < fftSize; ++i)
    {
        const double phase = 2.0 * std::numbers::pi * i / fftSize;
        const double window = 0.35875 - 0.48829 * std::cos(phase) + 0.14128 * std::cos(2 * phase) -
                              0.01168 * std::cos(3 * phase);
        buffer[size_t(i)] = float(window * y[y.size() - size_t(fftSize) + size_t(i)]);
    }
    QN::ZRB::TK::RealFFT(fftSize).forward(buffer.data());
    double total = 0.0, inharmonic = 0.0;
    for (int k = 1; k < fftSize / 2; ++k)
    {
        const double power = double(buffer[size_t(2 * k)]) * buffer[size_t(2 * k)] +
                             double(buffer[size_t(2 * k + 1)]) * buffer[size_t(2 * k + 1)];
        const double hz = k * fs / fftSize;
        const double nearest = std::round(hz / tone) * tone;
        total += power;
        if (std::fabs(hz - nearest) > harmonicReach) inharmonic += power;
    }
    return 10.0 * std::log10(std::max(inharmonic, 1e-30) / std::max(total, 1e-30));
}

struct AmpAliasing : ::testing::TestWithParam<BuiltRow>
{
};
} // namespace

TEST_P(AmpAliasing, AFullGainToneKeepsItsFizzAsFarUnderTheNoteAsTheMetalHeadsDo)
{
    auto amp = bringUp(GetParam(), {.sampleRate = fs});
    turnGainUp(*amp);
    settle(*amp, 256);
    std::vector<float> x(size_t(fs) / 2 + size_t(fftSize));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * tone * float(i) / fs);
    const auto y = playInBlocks(*amp, x);
    ASSERT_TRUE(std::all_of(y.begin(), y.end(), [](float v) { return std::isfinite(v); }));
    const double share = inharmonicShareDb(y);
    RecordProperty("inharmonic_db", std::to_string(share));
    EXPECT_LE(share, inharmonicBoundDb) << GetParam().label();
}

// The family may have no head built yet.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AmpAliasing);
INSTANTIATE_TEST_SUITE_P(EveryBuiltHighGainHead, AmpAliasing, ::testing::ValuesIn(builtHighGainHeads()),
                         [](const ::testing::TestParamInfo<BuiltRow>& param) { return param.param.label(); });
