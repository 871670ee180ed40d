#pragma once

#include <memory>
#include <span>

namespace Models
{

class ModelBase;
struct ModelRow;

// One row of a model's parameter table, in the order the general builder takes
// its fields: the gear parameters are data.
struct ParameterRow
{
    int id;
    const char* name;
    const char* format;
    int displayKind;
    int engineCurve;
    bool isSwitch;
    float defaultValue;
    float displayMin, displayMax;
    float engineMin, engineMax;
};

// What the rig engine asks a model about beyond its parameters.
struct ModelFlags
{
    bool heavyCpu = false;    // counts against the stomps' processing budget
    int tiltSwitchId = -1;    // the switch that lets the accelerometer drive parameter 0
    int pedalId = -1;         // the parameter an expression pedal drives
    int pitchType = 0;        // the pitch engine's effect type; 0: not a pitch shifter
    int tempoDivisionId = -1; // the note-division parameter that follows the rig tempo
    bool restartable = false; // restartKernel rebuilds the kernel
};

// A knob that is heard only while another parameter stands at a position
// (a channel's knob on its channel, a tremolo's speed at some depth).
struct KnobCondition
{
    int id;
    int whileId;
    float whilePosition;
};

// The texts a choice shows in place of its number: entry k for the engine
// value k (truncated), or where `byShownValue` for the shown value rounded to k
// (halves away from zero); a value outside the list shows nothing.
struct ChoiceLabels
{
    int id;
    std::span<const char* const> texts;
    bool byShownValue = false;
};

// Makes the model of a row, constructed but not yet created.
using ModelMaker = std::unique_ptr<ModelBase> (*)(const ModelRow& row);

// Everything about one gear model: its fixed index, its class and type names,
// its parameter table, its bypass and cabinet-link ids, the ids whose knob is a
// placeholder by the model's own definition (they reach no sound), the knobs
// heard only under a condition, the choices shown by name, its flags and its
// maker, null while the model is not built.
struct ModelRow
{
    int index = -1;
    const char* className = "";
    const char* typeName = "";
    std::span<const ParameterRow> parameters{};
    int bypassId = -1;
    int cabId = -1;
    float cabLink = 0.0f;
    std::span<const int> placeholders{};
    std::span<const KnobCondition> conditions{};
    std::span<const ChoiceLabels> labels{};
    ModelFlags flags{};
    ModelMaker make = nullptr;

    bool isBuilt() const { return make != nullptr; }
};

} // namespace Models
