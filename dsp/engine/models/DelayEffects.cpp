// The delay and echo effects.
#include "dsp/effects/delay/DelayKernel.h"
#include "dsp/effects/delay/EpTapeEchoKernel.h"
#include "dsp/effects/delay/TamberDelayKernel.h"
#include "dsp/effects/delay/TapeEchoKernel.h"
#include "dsp/effects/delay/TyranReplicaKernel.h"
#include "dsp/effects/delay/VarroDelayKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the delay, the tape echo and the bouncing delay.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

constexpr ParameterRow delayParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {1, "Time", rounded, kindLinear, kindLinear, false, 360, 1, 1000, 1, 1000},
    {2, "Feedback", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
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
    {0, "Echo Level", knob, kindLinear, kindLinear, false, 3.5f, 0, 10, 0, 1},
    {1, "Time", rounded, kindLinear, kindLinear, false, 360, 1, 1000, 1, 1000},
    {2, "Feedback", knob, kindLinear, kindLinear, false, 6.1f, 0, 10, 0, 1},
    {3, "Brightness", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {4, "Wow&Flutter", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Divisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "BpmSync", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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
    {0, "Time", rounded, kindLinear, kindLinear, false, 485.7f, 10, 1000, 10, 1000},
    {1, "Level", knob, kindLinear, kindLinear, false, 2.3f, 0, 10, 0, 1},
    {2, "Feedback", knob, kindLinear, kindLinear, false, 3.1f, 0, 10, 0, 0.9f},
    {3, "Tone", knob, kindLinear, kindLinear, false, 6.4f, 0, 10, 0, 1},
    {4, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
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

// Parameter tables and knob maps of the circuit-modelled tape echo, the gliding and resonant delays and the
// filtered digital delay.

// Effect 88: the circuit-modelled tape echo; starts tempo-synced.
constexpr ParameterRow epTapeEchoParameters[] = {
    {0, "Delay", rounded, kindLinear, kindLinear, false, 375, 26, 939, 26, 939},
    {1, "Volume", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {2, "Sustain", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {3, "BpmSync", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "BpmMeter", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<EpTapeEchoKernel> epTapeEchoKnobs[] = {
    {0, &EpTapeEchoKernel::setDelay},
    {1, &EpTapeEchoKernel::setVolume},
    {2, &EpTapeEchoKernel::setSustain},
    {3, &EpTapeEchoKernel::setBpmSync, Applied::flagThenTempo},
};
// The free time is heard while not synced.
constexpr KnobCondition epTapeEchoConditions[] = {{.id = 0, .whileId = 3, .whilePosition = 0}};
constexpr KernelRecipe<EpTapeEchoKernel> epTapeEcho{.knobs = epTapeEchoKnobs};

// Effect 32: the gliding delay, its echo low-passed at 7 kHz; starts tempo-synced.
constexpr ParameterRow varroDelayParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 7, 0, 10, 0, 1},
    {1, "Time", rounded, kindLinear, kindLinear, false, 500, 1, 800, 1, 800},
    {2, "Feedback", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {3, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "BpmSync", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<VarroDelayKernel> varroDelayKnobs[] = {
    {0, &VarroDelayKernel::setLevel},
    {1, &VarroDelayKernel::setTime},
    {2, &VarroDelayKernel::setFeedback},
    {5, &VarroDelayKernel::setBpmSync, Applied::flagThenTempo},
};
constexpr KnobCondition varroDelayConditions[] = {{.id = 1, .whileId = 5, .whilePosition = 0},
                                                  {.id = 3, .whileId = 5, .whilePosition = 1}};
constexpr KernelRecipe<VarroDelayKernel> varroDelay{.knobs = varroDelayKnobs};

// Effect 56: the same delay with its echo tone on a knob. Declared with the sync switch after the bypass.
constexpr ParameterRow yearnalParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 5.8f, 0, 10, 0, 1},
    {1, "Time", rounded, kindLinear, kindLinear, false, 500, 1, 800, 1, 800},
    {2, "Feedback", knob, kindLinear, kindLinear, false, 0.1f, 0, 10, 0, 1},
    {3, "Color", "%02.0f", kindLinear, kindLinear, false, 500, 300, 6000, 300, 6000},
    {4, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 7, 0, 12, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {5, "BpmSync", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<VarroDelayKernel> yearnalKnobs[] = {
    {0, &VarroDelayKernel::setLevel},
    {1, &VarroDelayKernel::setTime},
    {2, &VarroDelayKernel::setFeedback},
    {3, &VarroDelayKernel::setColor},
    {5, &VarroDelayKernel::setBpmSync, Applied::flagThenTempo},
};
// At its defaults the delay is a quarter note, the same as the free time, and a repeat fed back returns
// only after 1 s: the sync switch and the feedback are heard with the shortest note.
constexpr KnobCondition yearnalConditions[] = {{.id = 1, .whileId = 5, .whilePosition = 0},
                                               {.id = 4, .whileId = 5, .whilePosition = 1},
                                               {.id = 2, .whileId = 4, .whilePosition = 0},
                                               {.id = 5, .whileId = 4, .whilePosition = 0}};
constexpr KernelRecipe<VarroDelayKernel> yearnal{.knobs = yearnalKnobs};

// Effect 64: the circuit-filtered digital delay; starts engaged and free.
constexpr ParameterRow replicaParameters[] = {
    {0, "Echo", knob, kindLinear, kindLinear, false, 3.4375f, 0, 10, 0, 1},
    {1, "Level", knob, kindLinear, kindLinear, false, 5.9375f, 0, 10, 0, 1},
    {2, "Repeat", knob, kindLinear, kindLinear, false, 6.01563f, 0, 10, 0, 1},
    {3, "Tempo", rounded, kindLinear, kindLinear, false, 500, 62, 1092, 62, 1092},
    {4, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 1, 0, 12, 0, 1},
    {6, "Brown", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<TyranReplicaKernel> replicaKnobs[] = {
    {0, &TyranReplicaKernel::setEchoMix},
    {1, &TyranReplicaKernel::setLevel},
    {2, &TyranReplicaKernel::setRepeat},
    {3, &TyranReplicaKernel::setTime},
    {4, &TyranReplicaKernel::setBpmSync, Applied::flagThenTempo},
    {6, &TyranReplicaKernel::setBrown, Applied::flag},
};
// A repeat fed back at the default 500 ms returns only after 1 s: it is heard with the shortest time.
constexpr KnobCondition replicaConditions[] = {{.id = 5, .whileId = 4, .whilePosition = 1},
                                               {.id = 2, .whileId = 3, .whilePosition = 0}};
constexpr KernelRecipe<TyranReplicaKernel> replica{.knobs = replicaKnobs};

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
    {.index = 88,
     .className = "EpTapeEcho",
     .typeName = "EpTapeEcho",
     .parameters = epTapeEchoParameters,
     .bypassId = 5,
     .conditions = epTapeEchoConditions,
     .flags = {.tempoDivisionId = 4},
     .make = &kernelModel<EpTapeEchoKernel, epTapeEcho>},
    {.index = 32,
     .className = "VarroDelay",
     .typeName = "Vedad Udaru",
     .parameters = varroDelayParameters,
     .bypassId = 4,
     .conditions = varroDelayConditions,
     .flags = {.tempoDivisionId = 3},
     .make = &kernelModel<VarroDelayKernel, varroDelay>},
    {.index = 56,
     .className = "HaldenYearnal",
     .typeName = "Yearnal",
     .parameters = yearnalParameters,
     .bypassId = 6,
     .conditions = yearnalConditions,
     .flags = {.tempoDivisionId = 4},
     .make = &kernelModel<VarroDelayKernel, yearnal>},
    {.index = 64,
     .className = "TyranReplica",
     .typeName = "Replica",
     .parameters = replicaParameters,
     .bypassId = 7,
     .conditions = replicaConditions,
     .flags = {.tempoDivisionId = 5},
     .make = &kernelModel<TyranReplicaKernel, replica>},
};
} // namespace

std::span<const ModelRow> Catalogue::delayEffects()
{
    return rows;
}

} // namespace Models
