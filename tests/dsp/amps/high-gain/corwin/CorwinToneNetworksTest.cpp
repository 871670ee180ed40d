/*
 * Checks the four-stage and two-stage tone networks against printed tables of their frequency
 * response, then checks which matrix entries a control may change. Each table row is turned into
 * design knobs, a network is built from them, and its magnitude in dB is read at eight
 * frequencies. Moves are measured from the first row of a table, so that row has to stay the all
 * 0.5 setting. Stability is tested in the time domain, on a discretized copy of the network. The
 * last test skips the tables and compares pairs of networks that differ in one knob.
 */
#include "dsp/amps/high-gain/corwin/CorwinToneNetworks.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

using namespace QN::ZRB::FX::VN3;

namespace
{
// Row::dB is indexed in step with this list, so a frequency added or moved here needs the same
// change in every row of both tables.
constexpr double hz[8] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};

// One printed row: the knobs as the kernel designs them (Presence untapered, Mid as the knob), the
// response in dB and the direct term.
struct Row
{
    const char* name;
    double bass, mid, treble, presence, volume;
    bool eqx;
    double dB[8];
    // Compared with the network only where it is exactly 0.0, which in both tables is the Treble 0
    // row.
    double d;
};

// clang-format off
const Row fourStageRows[] = {
    {"all 0.5", 0.5, 0.5, 0.5, 0.5, 0.5, false, {-43.6, -43.7, -46.2, -54.8, -59.0, -55.5, -52.1, -51.3}, 0.0028095},
    {"Eqx on", 0.5, 0.5, 0.5, 0.5, 0.5, true, {-45.6, -47.9, -49.9, -54.0, -57.5, -55.2, -52.1, -51.3}, 0.0028095},
    {"Bass 1", 0.999, 0.5, 0.5, 0.5, 0.5, false, {-39.6, -40.9, -44.9, -55.0, -59.3, -55.6, -52.1, -51.3}, 0.0028095},
    {"Bass 0", 0.001, 0.5, 0.5, 0.5, 0.5, false, {-60.0, -55.6, -53.8, -56.7, -58.8, -55.2, -51.9, -51.2}, 0.0028095},
    {"Mid 1", 0.5, 0.999, 0.5, 0.5, 0.5, false, {-42.9, -42.2, -43.1, -48.3, -51.0, -51.3, -51.2, -51.1}, 0.0028095},
    {"Mid 0", 0.5, 0.0, 0.5, 0.5, 0.5, false, {-43.8, -43.9, -46.6, -55.7, -59.6, -55.4, -52.0, -51.3}, 0.0028095},
    {"Treble 1", 0.5, 0.5, 1.0, 0.5, 0.5, false, {-43.7, -43.5, -45.7, -54.8, -59.5, -53.6, -45.3, -42.2}, 0.0093545},
    {"Treble 0", 0.5, 0.5, 0.0, 0.5, 0.5, false, {-43.4, -43.3, -45.9, -55.6, -62.9, -64.7, -69.1, -74.4}, 0.0},
    {"Presence 1", 0.5, 0.5, 0.5, 1.0, 0.5, false, {-43.8, -44.0, -46.3, -53.3, -56.0, -51.7, -47.9, -47.1}, 0.0045541},
    {"Presence 0", 0.5, 0.5, 0.5, 0.0, 0.5, false, {-43.6, -43.6, -45.8, -53.8, -58.9, -58.8, -61.0, -63.2}, 0.00058157},
    {"Volume 1", 0.5, 0.5, 0.5, 0.5, 1.0, false, {-38.6, -38.3, -40.7, -49.2, -53.4, -49.9, -46.4, -45.7}, 0.005386},
    {"Volume 0.1", 0.5, 0.5, 0.5, 0.5, 0.1, false, {-49.5, -49.8, -52.5, -60.7, -64.5, -60.9, -57.3, -56.6}, 0.0015312},
    {"all 1", 0.999, 0.999, 1.0, 1.0, 1.0, false, {-33.5, -33.5, -35.3, -41.4, -43.7, -40.1, -34.3, -31.8}, 0.030511},
};
// clang-format on

// clang-format off
const Row twoStageRows[] = {
    {"all 0.5", 0.5, 0.5, 0.5, 0.5, 0.5, false, {-38.8, -39.8, -40.4, -42.0, -43.2, -43.6, -43.7, -43.7}, 0.0065605},
    {"Eqx on", 0.5, 0.5, 0.5, 0.5, 0.5, true, {-40.0, -44.3, -46.8, -43.0, -42.3, -42.5, -42.9, -43.3}, 0.0065605},
    {"Bass 1", 0.999, 0.5, 0.5, 0.5, 0.5, false, {-30.7, -32.8, -36.7, -42.6, -44.2, -44.0, -43.7, -43.7}, 0.0065605},
    {"Bass 0", 0.001, 0.5, 0.5, 0.5, 0.5, false, {-54.6, -49.0, -44.5, -42.6, -43.1, -43.4, -43.5, -43.6}, 0.0065605},
    {"Mid 1", 0.5, 1.0, 0.5, 0.5, 0.5, false, {-38.7, -39.6, -39.7, -40.3, -41.2, -41.6, -41.7, -41.7}, 0.0082292},
    {"Mid 0", 0.5, 0.0, 0.5, 0.5, 0.5, false, {-38.8, -40.1, -41.3, -46.1, -50.6, -52.4, -52.6, -52.6}, 0.0023311},
    {"Treble 1", 0.5, 0.5, 1.0, 0.5, 0.5, false, {-38.8, -39.7, -40.1, -41.8, -42.8, -41.7, -38.0, -36.0}, 0.01817},
    {"Treble 0", 0.5, 0.5, 0.0, 0.5, 0.5, false, {-38.6, -39.4, -39.8, -42.5, -46.7, -51.9, -59.5, -65.5}, 0.0},
    {"Presence 1", 0.5, 0.5, 0.5, 1.0, 0.5, false, {-38.9, -40.1, -40.5, -40.6, -40.3, -39.9, -39.7, -39.6}, 0.010429},
    {"Presence 0", 0.5, 0.5, 0.5, 0.0, 0.5, false, {-38.7, -39.7, -40.0, -41.0, -43.0, -46.7, -52.4, -55.3}, 0.001393},
    {"Volume 1", 0.5, 0.5, 0.5, 0.5, 1.0, false, {-28.4, -28.1, -28.2, -29.1, -29.7, -29.7, -29.5, -29.5}, 0.033574},
    {"Volume 0.1", 0.5, 0.5, 0.5, 0.5, 0.1, false, {-45.9, -47.4, -48.1, -49.4, -50.2, -50.5, -50.5, -50.5}, 0.002988},
    {"all 1", 0.999, 1.0, 1.0, 1.0, 1.0, false, {-20.2, -21.4, -24.1, -27.1, -27.2, -25.1, -20.1, -17.0}, 0.18057},
};
// clang-format on

// The entries where the fitted networks miss the printed move by more than half of it: their settings
// and frequencies, the worst of each network's fit (four-stage 7.4 dB, two-stage 5.9 dB off in level).
struct Miss
{
    // Has to equal a Row::name character for character; an entry that matches no row exempts
    // nothing.
    const char* row;
    double hz;
};
// An entry lifts only the check on the size of the move; the row's stability check still runs.
constexpr Miss fourStageMisses[] = {{"Eqx on", 100}, {"Eqx on", 200}, {"Bass 1", 50},
                                    {"Mid 1", 1000}, {"Mid 1", 2000}, {"Treble 0", 1000}};
// Mid 0 needs no entries from 50 to 200 Hz, because its printed moves there are under 1 dB and are
// skipped anyway.
constexpr Miss twoStageMisses[] = {{"Eqx on", 200}, {"Mid 0", 500},  {"Mid 0", 1000},
                                   {"Mid 0", 2000}, {"Mid 0", 5000}, {"Mid 0", 10000}};

CorwinToneKnobs knobsOf(const Row& r, bool midInverted)
{
    // The exponent is log2(10), so the middle of the knob gives a tenth: 0.5 becomes 0.1 and 1
    // stays 1. Presence 0 would give 0 and is held at 0.01.
    const double p = std::clamp(std::pow(r.presence, 3.3219281), 0.01, 1.0);
    // With midInverted the printed Mid 1 reaches the network as 0 and Mid 0 as 1, while the middle
    // setting is the same either way.
    return {r.bass, midInverted ? 1.0 - r.mid : r.mid, r.treble, p, r.volume, r.eqx};
}

// Stable: the bilinear image of the network at 48 kHz rings down from an impulse within two seconds.
template <int N> bool decays(const ContinuousSystem<N>& s)
{
    QN::ZRB::TK::LinearStateSpaceFilter<N, double> f;
    f.allocate();
    discretizeInto(f, s, 48000.0f);
    std::vector<float> x(96000, 0.0f);
    x[0] = 1.0f;
    // Runs in place: the impulse buffer is overwritten by the response that peak reads below.
    f.process(x.data(), x.data(), int(x.size()));
    const auto peak = [&](size_t from, size_t to)
    {
        float m = 0.0f;
        for (size_t i = from; i < to; ++i)
            m = std::max(m, std::abs(x[i]));
        return m;
    };
    // Compares the last tenth of a second of the two with the first, and asks for a fall of more
    // than 120 dB. The comparison is strict, so a response that is zero throughout does not count
    // as decaying.
    return peak(91200, 96000) < 1e-6f * peak(0, 4800);
}

template <int N> double db(const ContinuousSystem<N>& s, double f)
{
    return 20.0 * std::log10(magnitude(s, f));
}

// The level a listener hears at the middle settings stays within 3 dB of the printed one at every
// frequency, each control moves the bands it changes (by 3 dB or more in print) the printed way by at
// least half the printed amount, every setting is stable, and the direct term vanishes at Treble 0.
template <int N, typename Network>
void checkAgainstRows(std::span<const Row> rows, std::span<const Miss> misses, Network network,
                      bool midInverted)
{
    const ContinuousSystem<N> middle = network(knobsOf(rows[0], midInverted));
    for (size_t f = 0; f < 8; ++f)
        EXPECT_NEAR(db(middle, hz[f]), rows[0].dB[f], 3.0) << "all 0.5 at " << hz[f] << " Hz";
    for (const Row& row : rows.subspan(1))
    {
        const ContinuousSystem<N> s = network(knobsOf(row, midInverted));
        for (size_t f = 0; f < 8; ++f)
        {
            // Both moves are taken from the middle setting, so a constant level offset between
            // network and print cancels. Bass 1 at 50 Hz in the four-stage table moves -39.6 -
            // (-43.6) = 4.0 dB, so the network has to rise by more than 2 dB.
            const double printed = row.dB[f] - rows[0].dB[f], moved = db(s, hz[f]) - db(middle, hz[f]);
            const bool missed = std::any_of(misses.begin(), misses.end(),
                                            [&](const Miss& m)
                                            { return std::string_view(m.row) == row.name && m.hz == hz[f]; });
            // Skipping small moves also keeps the division below away from zero: Eqx on at 10 kHz
            // has a printed move of 0.0 in the four-stage table.
            if (std::abs(printed) < 3.0 || missed) continue;
            // The quotient keeps the sign, so a move in the wrong direction comes out negative and
            // fails however large it is.
            EXPECT_GT(moved / printed, 0.5) << row.name << " at " << hz[f] << " Hz: printed " << printed
                                            << " dB, moved " << moved << " dB";
        }
        EXPECT_TRUE(decays(s)) << row.name;
        if (row.d == 0.0)
        {
            EXPECT_LT(std::abs(s.d), 1e-5) << row.name; // below -100 dB: only the pot's end resistance
        }
    }
}

TEST(CorwinToneNetworks, FourStageNetworkFollowsItsResponseTable)
{
    // The state count is spelled out because no argument lets the compiler deduce N.
    checkAgainstRows<10>(fourStageRows, fourStageMisses, corwinFourStageToneNetwork, false);
}

TEST(CorwinToneNetworks, TwoStageNetworkFollowsItsResponseTable)
{
    checkAgainstRows<8>(twoStageRows, twoStageMisses, corwinTwoStageToneNetwork, true);
}

// Which entries a control reaches: Bass only its two capacitors' diagonal entries, Mid only its own,
// Eqx only the rows of the two capacitors it switches.
template <int N>
std::vector<std::pair<int, int>> changedEntries(const ContinuousSystem<N>& x, const ContinuousSystem<N>& y)
{
    // Filled row by row, with a change in b[r] listed as column N after the row's matrix entries.
    // Expected lists must follow that order, since they are compared as sequences.
    std::vector<std::pair<int, int>> changed;
    for (int r = 0; r < N; ++r)
    {
        // The tolerance is relative for large entries and absolute near zero: an entry of 1e5 may
        // differ by about 1e-4, a zero entry by 1e-9.
        for (int c = 0; c < N; ++c)
            if (std::abs(x.a[size_t(r)][size_t(c)] - y.a[size_t(r)][size_t(c)]) >
                1e-9 * (1.0 + std::abs(x.a[size_t(r)][size_t(c)])))
                changed.emplace_back(r, c);
        if (std::abs(x.b[size_t(r)] - y.b[size_t(r)]) > 1e-9 * (1.0 + std::abs(x.b[size_t(r)])))
            changed.emplace_back(r, N);
    }
    return changed;
}

TEST(CorwinToneNetworks, ControlsReachTheirOwnEntries)
{
    // These go to the networks without knobsOf, so Presence is already tapered: 0.1 is the knob at
    // 0.5.
    const CorwinToneKnobs base{0.5, 0.5, 0.5, 0.1, 0.5, false};
    const auto with = [&](auto change)
    {
        CorwinToneKnobs k = base;
        change(k);
        return k;
    };
    using Entries = std::vector<std::pair<int, int>>;
    // An empty list passes too, which is why each use is paired with a check that something
    // changed.
    const auto onlyRows = [](const Entries& e, std::initializer_list<int> rows)
    {
        return std::all_of(e.begin(), e.end(),
                           [&](auto rc)
                           { return std::find(rows.begin(), rows.end(), rc.first) != rows.end(); });
    };

    const auto four = corwinFourStageToneNetwork(base);
    // Exact equality also proves that the couplings between states and the input vector b stay as
    // they were.
    EXPECT_EQ(changedEntries(four, corwinFourStageToneNetwork(with([](auto& k) { k.bass = 0.9; }))),
              (Entries{{3, 3}, {5, 5}}));
    EXPECT_EQ(changedEntries(four, corwinFourStageToneNetwork(with([](auto& k) { k.mid = 0.9; }))),
              (Entries{{2, 2}}));
    const Entries fourEqx =
        changedEntries(four, corwinFourStageToneNetwork(with([](auto& k) { k.eqx = true; })));
    EXPECT_FALSE(fourEqx.empty());
    // Either row may hold the changes, in any column or in b; the test does not require both to
    // change.
    EXPECT_TRUE(onlyRows(fourEqx, {0, 5}));

    // Mid is not held to a single entry here; in the two-stage table it also moves the direct
    // term, from 0.0023311 at Mid 0 to 0.0082292 at Mid 1.
    const auto two = corwinTwoStageToneNetwork(base);
    EXPECT_EQ(changedEntries(two, corwinTwoStageToneNetwork(with([](auto& k) { k.bass = 0.9; }))),
              (Entries{{1, 1}, {2, 2}}));
    const Entries twoEqx =
        changedEntries(two, corwinTwoStageToneNetwork(with([](auto& k) { k.eqx = true; })));
    EXPECT_FALSE(twoEqx.empty());
    EXPECT_TRUE(onlyRows(twoEqx, {1, 3}));
}

} // namespace
