// The delay and echo effects.
#include "dsp/effects/delay/DelayKernel.h"
#include "dsp/effects/delay/TamberDelayKernel.h"
#include "dsp/effects/delay/TapeEchoKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// Parameter tables and knob maps of the delay, the tape echo and the bouncing delay.
// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr const char* delayKnob = "%02.1f";
constexpr const char* delayMs = "%1.0f";
constexpr const char* delaySwitch = "%01.0f";

constexpr ParameterRow delayParameters[] = {
    {0, "Level", delayKnob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {1, "Time", delayMs, kindLinear, kindLinear, false, 360, 1, 1000, 1, 1000},
    {2, "Feedback", delayKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {4, "Bypass", delaySwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "BpmSync", delaySwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<DelayKernel> delayKnobs[] = {
    {0, &DelayKernel::setLevel},
    {1, &DelayKernel::setTime},
    {2, &DelayKernel::setFeedback},
    {5, &DelayKernel::setBpmSync, Applied::flagThenTempo},
};
// The note is heard while synced; the repeats soonest at the shortest time.
constexpr KnobCondition delayConditions[] = {{.id = 2, .whileId = 1, .whilePosition = 0.0f},
                                             {.id = 3, .whileId = 5, .whilePosition = 1.0f}};
constexpr KernelRecipe<DelayKernel> delay{.knobs = delayKnobs};

// Effect 19: starts synced to the tempo.
constexpr ParameterRow tapeEchoParameters[] = {
    {0, "Echo Level", delayKnob, kindLinear, kindLinear, false, 3.5f, 0, 10, 0, 1},
    {1, "Time", delayMs, kindLinear, kindLinear, false, 360, 1, 1000, 1, 1000},
    {2, "Feedback", delayKnob, kindLinear, kindLinear, false, 6.1f, 0, 10, 0, 1},
    {3, "Brightness", delayKnob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {4, "Wow&Flutter", delayKnob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Divisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {6, "Bypass", delaySwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "BpmSync", delaySwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TapeEchoKernel> tapeEchoKnobs[] = {
    {0, &TapeEchoKernel::setEchoLevel},
    {1, &TapeEchoKernel::setTime},
    {2, &TapeEchoKernel::setFeedback},
    {3, &TapeEchoKernel::setBrightness},
    {4, &TapeEchoKernel::setWowFlutter},
    {7, &TapeEchoKernel::setBpmSync, Applied::flagThenTempo},
};
// The free time is heard while not synced; the repeats soonest at the shortest note.
constexpr KnobCondition tapeEchoConditions[] = {{.id = 1, .whileId = 7, .whilePosition = 0.0f},
                                                {.id = 2, .whileId = 5, .whilePosition = 0.0f}};
constexpr KernelRecipe<TapeEchoKernel> tapeEcho{.knobs = tapeEchoKnobs};

// Effect 42: the feedback knob reaches the kernel as 0 .. 0.9.
constexpr ParameterRow tamberDelayParameters[] = {
    {0, "Time", delayMs, kindLinear, kindLinear, false, 485.7f, 10, 1000, 10, 1000},
    {1, "Level", delayKnob, kindLinear, kindLinear, false, 2.3f, 0, 10, 0, 1},
    {2, "Feedback", delayKnob, kindLinear, kindLinear, false, 3.1f, 0, 10, 0, 0.9f},
    {3, "Tone", delayKnob, kindLinear, kindLinear, false, 6.4f, 0, 10, 0, 1},
    {4, "BpmSync", delaySwitch, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {6, "Bypass", delaySwitch, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberDelayKernel> tamberDelayKnobs[] = {
    {0, &TamberDelayKernel::setTime},
    {1, &TamberDelayKernel::setLevel},
    {2, &TamberDelayKernel::setFeedback},
    {3, &TamberDelayKernel::setTone},
    {4, &TamberDelayKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KnobCondition tamberDelayConditions[] = {{.id = 2, .whileId = 0, .whilePosition = 0.0f},
                                                   {.id = 5, .whileId = 4, .whilePosition = 1.0f}};
constexpr KernelRecipe<TamberDelayKernel> tamberDelay{.knobs = tamberDelayKnobs};

// Parameter tables and knob maps of the circuit-modelled tape echo, the gliding and resonant delays and the filtered digital delay.

constexpr ModelRow rows[] = {
    // The delay, the tape echo and the bouncing delay.
    {.index = 0,
     .className = "Delay",
     .typeName = "Delay",
     .parameters = delayParameters,
     .bypassId = 4,
     .conditions = delayConditions,
     .flags = {.tempoDivisionId = 3, .restartable = true},
     .make = &kernelModel<DelayKernel, delay>},
    {.index = 19,
     .className = "TapeEcho",
     .typeName = "TapeEcho",
     .parameters = tapeEchoParameters,
     .bypassId = 6,
     .conditions = tapeEchoConditions,
     .flags = {.tempoDivisionId = 5},
     .make = &kernelModel<TapeEchoKernel, tapeEcho>},
    {.index = 42,
     .className = "TamberDelay",
     .typeName = "Bounce Way",
     .parameters = tamberDelayParameters,
     .bypassId = 6,
     .conditions = tamberDelayConditions,
     .flags = {.tempoDivisionId = 5},
     .make = &kernelModel<TamberDelayKernel, tamberDelay>},
    // The circuit-modelled tape echo, the gliding and resonant delays and the filtered digital delay.
    {.index = 88, .className = "EpTapeEcho", .typeName = "EpTapeEcho"},
    {.index = 32, .className = "VarroDelay", .typeName = "Vedad Udaru"},
    {.index = 56, .className = "HaldenYearnal", .typeName = "Yearnal"},
    {.index = 64, .className = "TyranReplica", .typeName = "Replica"},
};
} // namespace

std::span<const ModelRow> Catalogue::delayEffects()
{
    return rows;
}

} // namespace Models
