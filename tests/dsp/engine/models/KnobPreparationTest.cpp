// Models whose kernels build on the main thread what a knob change needs play knob changes exactly as
// the kernel's own build on the audio thread would.
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace CatalogueTest;

namespace
{

// A knob moved before a block: its name and the position it is set to.
struct Turn
{
    int block;
    std::string_view knob;
    float position;
};

struct Turns
{
    const char* name;
    std::vector<Turn> turns;
};

int idOf(const Models::ModelBase& model, std::string_view knob)
{
    for (int p = 0; p < model.declaredParameterCount(); ++p)
        if (model.parameterDescriptor(model.parameterIdAt(p)).name == knob) return model.parameterIdAt(p);
    ADD_FAILURE() << "no knob " << knob;
    return -1;
}

// The phrase played in blocks of 64 with the turns, through setParameterNormalized (the main thread's
// preparation, then the queue) or through setParameter alone (the audio thread with nothing prepared).
std::vector<float> playTurning(const BuiltRow& row, const std::vector<Turn>& turns, bool prepared)
{
    auto model = bringUp(row);
    constexpr int block = 64;
    auto x = pluck(96 * block, 48000.0f);
    std::vector<float> y(x.size());
    for (int b = 0; b * block < int(x.size()); ++b)
    {
        for (const Turn& turn : turns)
            if (turn.block == b)
            {
                const int id = idOf(*model, turn.knob);
                if (prepared)
                    model->setParameterNormalized(id, turn.position);
                else
                    model->setParameter(id,
                                        Models::toEngineValue(model->parameterDescriptor(id), turn.position));
            }
        model->applyQueuedParameters();
        const size_t at = size_t(b * block);
        model->process({x.data() + at, x.data() + at}, {y.data() + at, y.data() + at}, block);
    }
    return y;
}

void expectTurnsPlayAsBuiltInPlace(const BuiltRow& row, std::initializer_list<Turns> cases)
{
    for (const Turns& c : cases)
    {
        SCOPED_TRACE(row.label() + ": " + c.name);
        EXPECT_EQ(playTurning(row, c.turns, false), playTurning(row, c.turns, true));
    }
}

} // namespace

TEST(KnobPreparation, OctavePedalTurnsPlayAsBuiltInPlace)
{
    registerBuiltPack();
    expectTurnsPlayAsBuiltInPlace(
        {Factory::effect, &Models::effectModelEntry(83)},
        {{"Distortion, Tone, Fat one at a time",
          {{8, "Distortion", 0.1f}, {24, "Tone", 0.9f}, {40, "Fat", 0.0f}, {56, "Distortion", 1.0f}}},
         {"two knobs in one block, one twice",
          {{8, "Distortion", 0.3f},
           {8, "Distortion", 0.6f},
           {8, "Tone", 0.1f},
           {30, "Fat", 0.0f},
           {30, "Tone", 0.5f}}}});
}

// The '57 heads' Presence: turns one after another and back to the same position, two in one block, and
// turns after a re-engage has rested the power stage at another position than the last reset's.
TEST(KnobPreparation, PresenceTurnsPlayAsBuiltInPlace)
{
    registerBuiltPack();
    for (const int amp : {38, 41, 42})
        expectTurnsPlayAsBuiltInPlace({Factory::amp, &Models::ampModelEntry(amp)},
                                      {{"one after another",
                                        {{8, "Presence", 0.1f},
                                         {24, "Presence", 0.9f},
                                         {40, "Presence", 0.9f},
                                         {56, "Presence", 0.5f}}},
                                       {"two in a block, then a re-engage",
                                        {{8, "Presence", 0.2f},
                                         {8, "Presence", 0.7f},
                                         {20, "Bypass", 1.0f},
                                         {22, "Bypass", 0.0f},
                                         {30, "Presence", 0.3f},
                                         {31, "Presence", 0.7f}}}});
}

// Knobs that design a circuit: turns one after another and back to the same position, several in one
// block, and (the Brit 9000, whose circuits measure their state from the last rest) turns after a
// re-engage has rested the circuits at other positions than the last reset's.
TEST(KnobPreparation, CircuitKnobTurnsPlayAsBuiltInPlace)
{
    registerBuiltPack();
    expectTurnsPlayAsBuiltInPlace(
        {Factory::effect, &Models::effectModelEntry(61)},
        {{"Tone one after another",
          {{8, "Tone", 0.1f}, {24, "Tone", 0.9f}, {40, "Tone", 0.9f}, {56, "Tone", 0.5f}}},
         {"Tone twice in a block, the generator on and off",
          {{8, "Feedback", 1.0f},
           {8, "Tone", 0.2f},
           {8, "Tone", 0.7f},
           {30, "Tone", 0.3f},
           {31, "Feedback", 0.0f},
           {31, "Tone", 0.7f}}}});
    expectTurnsPlayAsBuiltInPlace({Factory::amp, &Models::ampModelEntry(56)},
                                  {{"Preamp and Gain one after another",
                                    {{8, "Gain", 0.1f},
                                     {24, "Preamp", 0.9f},
                                     {40, "Preamp", 0.9f},
                                     {48, "Gain", 0.8f},
                                     {56, "Preamp", 0.5f}}},
                                   {"three in a block, then a re-engage",
                                    {{8, "Gain", 0.2f},
                                     {8, "Preamp", 0.7f},
                                     {8, "Gain", 0.6f},
                                     {20, "Bypass", 1.0f},
                                     {22, "Bypass", 0.0f},
                                     {30, "Preamp", 0.3f},
                                     {31, "Gain", 0.9f}}}});
    expectTurnsPlayAsBuiltInPlace({Factory::effect, &Models::effectModelEntry(89)},
                                  {{"tone and volume one at a time",
                                    {{8, "Bass", 0.1f},
                                     {16, "Middle", 0.9f},
                                     {24, "Treble", 0.2f},
                                     {32, "Treble", 0.2f},
                                     {40, "Volume", 0.8f}}},
                                   {"three in a block with Gain, which designs nothing",
                                    {{8, "Bass", 0.7f},
                                     {8, "Gain", 0.9f},
                                     {8, "Volume", 0.3f},
                                     {8, "Bass", 0.4f},
                                     {30, "Middle", 0.1f}}}});
}
