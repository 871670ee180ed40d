#pragma once

#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/ParameterRef.h"

#include <optional>
#include <string>
#include <vector>

namespace Models
{
class ModelBase;
struct ModelRow;
} // namespace Models

class SectionSource;

// What a screen or MIDI learn reads of one section: its model and catalogue row, the bypass, and each
// parameter by the id its model declares. A value taken from the engine, cheap to copy and to make on
// any thread, and safe to keep as long as the engine lives: each question is answered from the model in
// the section at that moment (its catalogue row and live values), so a view kept across a model change
// answers for the new model. An empty section, and an id the model does not declare, give the neutral
// answers: no model, bypassed, no ids, 0, false, empty texts.
class SectionView
{
public:
    // The id a section without such a parameter answers for its bypass, pedal or cabinet link.
    static constexpr ParamId none{-1};

    SectionView(Section section, const SectionSource& engine) : where(section), source(&engine) {}

    Section section() const { return where; }
    ParameterRef operator[](ParamId id) const { return {where, id}; }

    // Whether a model is loaded: an effect section holding the empty effect holds none.
    bool isLoaded() const;
    // The model by its catalogue index (the cabinet section: the cabinet chosen); index -1 when empty.
    ModelId model() const;
    // The row the model was made from; null when empty or for a model made without one.
    const Models::ModelRow* row() const;
    bool isBypassed() const;
    ParamId bypassId() const;
    ParamId pedalId() const;
    ParamId cabId() const;
    bool isHeavyCpu() const;
    // Whether the model's tilt switch is on, so the accelerometer drives its parameter 0.
    bool usesTilt() const;
    bool hasTweeterLevel() const;
    // The published meter value `index` of the model's kernel.
    float runtimeValue(int index) const;

    // The parameters in declaration order.
    int parameterCount() const;
    // `none` outside 0..count-1.
    ParamId parameterId(int position) const;
    std::vector<ParamId> parameterIds() const;

    std::optional<Models::ParameterDescriptor> descriptor(ParamId id) const;
    std::string name(ParamId id) const;
    // The position 0..1 (a plain number as stored); a switch reads exactly 0 or 1.
    float value(ParamId id) const;
    float defaultValue(ParamId id) const;
    std::string displayText(ParamId id) const;
    float displayMin(ParamId id) const;
    float displayMax(ParamId id) const;
    // The kinds: an on/off switch, a plain number shown as stored (pass-through), a plain number the
    // kernel reads as it is (pass-through ones, a cabinet or microphone row).
    bool isSwitch(ParamId id) const;
    bool isPassthrough(ParamId id) const;
    bool holdsPlainNumber(ParamId id) const;

private:
    // The section's model now; each question loads it once and answers from that one model.
    const Models::ModelBase* current() const;

    Section where;
    const SectionSource* source;
};
