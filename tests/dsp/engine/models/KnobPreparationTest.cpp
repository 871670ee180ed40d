// Models whose kernels build on the main thread what a knob change needs play knob changes exactly as
// the kernel's own build on the audio thread would.
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CatalogueTest;

namespace
{

// A knob moved before a block: its id and the position it is set to.
struct Turn
{
    int block, id;
    float position;
};

struct TurnCase
{
    const char* name;
    Factory factory;
    int index;
    std::vector<Turn> turns;
};

// The phrase played in blocks of 64 with the turns, through setParameterNormalized (the main thread's
// preparation, then the queue) or through setParameter alone (the audio thread with nothing prepared).
std::vector<float> playTurning(const TurnCase& c, bool prepared)
{
    const BuiltRow row{c.factory, c.factory == Factory::amp ? &Models::ampModelEntry(c.index)
                                                            : &Models::effectModelEntry(c.index)};
    auto model = bringUp(row);
    constexpr int block = 64;
    auto x = pluck(96 * block, 48000.0f);
    std::vector<float> y(x.size());
    for (int b = 0; b * block < int(x.size()); ++b)
    {
        for (const Turn& turn : c.turns)
            if (turn.block == b)
            {
                if (prepared)
                    model->setParameterNormalized(turn.id, turn.position);
                else
                    model->setParameter(
                        turn.id, Models::toEngineValue(model->parameterDescriptor(turn.id), turn.position));
            }
        model->applyQueuedParameters();
        const size_t at = size_t(b * block);
        model->process({x.data() + at, x.data() + at}, {y.data() + at, y.data() + at}, block);
    }
    return y;
}

} // namespace

TEST(KnobPreparation, TurnsPlayAsBuiltInPlace)
{
    registerBuiltPack();
    const TurnCase cases[] = {
        {"octave pedal: Distortion, Tone, Fat one at a time",
         Factory::effect,
         83,
         {{8, 2, 0.1f}, {24, 1, 0.9f}, {40, 4, 0.0f}, {56, 2, 1.0f}}},
        {"octave pedal: two knobs in one block, one twice",
         Factory::effect,
         83,
         {{8, 2, 0.3f}, {8, 2, 0.6f}, {8, 1, 0.1f}, {30, 4, 0.0f}, {30, 1, 0.5f}}},
    };
    for (const TurnCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playTurning(c, false), playTurning(c, true));
    }
}
