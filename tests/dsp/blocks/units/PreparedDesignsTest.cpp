#include "dsp/blocks/units/PreparedDesigns.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace
{

using QN::ZRB::TK::PreparedDesigns;

// A design long enough that a torn hand-over would show: every entry a function of the tag.
using Table = std::array<int, 256>;

void buildFor(int tag, Table& d)
{
    for (int k = 0; k < int(d.size()); ++k)
        d[size_t(k)] = tag * 1000 + k;
}

Table designFor(int tag)
{
    Table d;
    buildFor(tag, d);
    return d;
}

// A design with what runs on through it: the sets it has played, carried over when another is taken.
struct Running
{
    Table table;
    int played = 0;
};

// One step of the protocol: the main thread prepares a value, or the audio thread sets one.
struct Step
{
    enum
    {
        prepare,
        set
    } who;
    int tag;
};

struct ProtocolCase
{
    const char* name;
    std::vector<Step> steps;
    int buildsOnAudioThread; // over all the sets
};

} // namespace

// Whatever the main thread prepared, each set finds the design its own build gives; the audio thread
// builds only where no slot it can reach was built for its value.
TEST(PreparedDesigns, EverySetUsesTheDesignOfItsValue)
{
    const ProtocolCase cases[] = {
        {"prepare then set", {{Step::prepare, 1}, {Step::set, 1}}, 0},
        {"two prepares before a set", {{Step::prepare, 1}, {Step::prepare, 2}, {Step::set, 2}}, 0},
        {"a set of the first of two prepares", {{Step::prepare, 1}, {Step::prepare, 2}, {Step::set, 1}}, 1},
        {"a set without a prepare", {{Step::set, 3}}, 1},
        {"a set of another value than prepared", {{Step::prepare, 1}, {Step::set, 2}}, 1},
        {"the prepared value after another", {{Step::prepare, 1}, {Step::set, 2}, {Step::set, 1}}, 1},
        {"the same value set again", {{Step::prepare, 1}, {Step::set, 1}, {Step::set, 1}}, 0},
        {"a prepared value after one built in place",
         {{Step::set, 4}, {Step::prepare, 5}, {Step::set, 5}, {Step::prepare, 4}, {Step::set, 4}},
         1},
        {"many prepares between sets",
         {{Step::prepare, 1},
          {Step::prepare, 2},
          {Step::prepare, 3},
          {Step::prepare, 4},
          {Step::set, 4},
          {Step::prepare, 5},
          {Step::prepare, 6},
          {Step::set, 6},
          {Step::set, 5}},
         1},
    };
    for (const ProtocolCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PreparedDesigns<Running, int> designs;
        int builds = 0, sets = 0;
        for (const Step& step : c.steps)
            if (step.who == Step::prepare)
                designs.prepare(step.tag, [&](Running& d) { buildFor(step.tag, d.table); });
            else
            {
                Running& used = designs.use(
                    step.tag,
                    [&](Running& d)
                    {
                        ++builds;
                        buildFor(step.tag, d.table);
                    },
                    [](Running& taken, const Running& inUse) { taken.played = inUse.played; });
                EXPECT_EQ(designFor(step.tag), used.table);
                EXPECT_EQ(&used, &designs.current());
                EXPECT_EQ(sets++, used.played++);
            }
        EXPECT_EQ(c.buildsOnAudioThread, builds);
    }
}

// After forget no slot counts as built, not even one published and not taken.
TEST(PreparedDesigns, ForgetLeavesNothingBuilt)
{
    PreparedDesigns<Table, int> designs;
    designs.prepare(1, [](Table& d) { buildFor(1, d); });
    designs.use(2, [](Table& d) { buildFor(2, d); });
    designs.prepare(2, [](Table& d) { buildFor(2, d); });
    designs.forget();
    int builds = 0;
    for (const int tag : {1, 2})
        EXPECT_EQ(designFor(tag), designs.use(tag,
                                              [&](Table& d)
                                              {
                                                  ++builds;
                                                  buildFor(tag, d);
                                              }));
    EXPECT_EQ(2, builds);
}

// The main thread preparing while the audio thread sets: each set still finds whole the design of its
// value, whether it takes a published slot or builds its own, and what runs on is carried along.
TEST(PreparedDesigns, HandsOverWholeDesignsWhileBothThreadsRun)
{
    PreparedDesigns<Running, int> designs;
    constexpr int values = 20000;
    std::atomic<int> prepared{0};
    std::thread main(
        [&]
        {
            for (int tag = 1; tag <= values; ++tag)
            {
                designs.prepare(tag, [&](Running& d) { buildFor(tag, d.table); });
                prepared.store(tag, std::memory_order_release);
            }
        });
    int wrong = 0, sets = 0;
    for (int last = 0; last < values;)
    {
        const int tag = prepared.load(std::memory_order_acquire);
        if (tag == last) continue;
        last = tag;
        Running& used = designs.use(
            tag, [&](Running& d) { buildFor(tag, d.table); },
            [](Running& taken, const Running& inUse) { taken.played = inUse.played; });
        wrong += used.table != designFor(tag) || used.played++ != sets++;
    }
    main.join();
    EXPECT_EQ(0, wrong);
}
