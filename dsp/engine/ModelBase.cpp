/*
 * Keeps a model's declared parameters and carries each change from the main thread to the kernel.
 * Derived classes fill the list through the add functions. A change enters at
 * setParameterNormalized, which bounds the value, converts it to engine units, lets the model
 * prepare for it, then leaves it in pendingValues and queues its id; applyQueuedParameters later
 * hands it to setParameter on the audio thread. Resets and restores take the same path, so the
 * kernel hears of them too. Lookups scan the list and give neutral answers for undeclared ids.
 */
#include "dsp/engine/ModelBase.h"

#include <algorithm>
#include <cmath>

namespace Models
{

ModelBase::ModelBase(const ModelRow* catalogueRow) : row(catalogueRow)
{
    for (auto& v : pendingValues)
        v.store(0.0f, std::memory_order_relaxed);
}

std::optional<size_t> ModelBase::findParameter(int id) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id)
            return i;
    return std::nullopt;
}

const ModelFlags& ModelBase::flags() const
{
    // Returned by reference, so the neutral flags need static storage to outlive the call.
    static constexpr ModelFlags none{};
    return row ? row->flags : none;
}

bool ModelBase::usesTilt() const
{
    const int id = tiltSwitchId();
    return id >= 0 && parameterValue(id) != 0.0f;
}

int ModelBase::indexOfParameter(int id) const { return int(findParameter(id).value_or(0)); }

bool ModelBase::holdsPlainNumber(int id) const { return isPassthrough(id); }

float ModelBase::admissibleValue(int id, const ParameterDescriptor& d, float value) const
{
    // This comes before the clamp because std::clamp returns NaN unchanged. The default is kept in
    // display units and has to be converted to the stored form.
    if (!std::isfinite(value))
        return fromDisplayValue(d, d.defaultValue);
    // A plain number is the kernel's to read: its declared range need not hold the rows it takes.
    return holdsPlainNumber(id) ? value : std::clamp(value, 0.0f, 1.0f);
}

void ModelBase::setParameterNormalized(int id, float requested)
{
    if (id < 0 || id > maxParameterId)
        return;
    const auto index = findParameter(id);
    if (!index)
        return;
    ModelParameter& p = parameters[*index];
    const float value = admissibleValue(id, p.descriptor, requested);
    // Checked before anything is written: a rejected value leaves the stored value, the bypass
    // flag and the queue as they were.
    const float engineValue = toEngineValue(p.descriptor, value);
    if (!std::isfinite(engineValue))
        return;
    p.value = value;
    if (bypassParameterId() == id)
        bypassed.store(engineValue != 0.0f, std::memory_order_relaxed);
    // The order matters. The model builds what the value needs first, then the value is published,
    // then the id; an id pushed earlier could be popped while its slot still held the previous
    // value.
    prepareParameter(id, engineValue);
    pendingValues[size_t(id)].store(engineValue, std::memory_order_relaxed);
    changedParameters.push(id);
}

void ModelBase::applyQueuedParameters()
{
    for (const int id : changedParameters.popInSetOrder())
        setParameter(id, pendingValues[size_t(id)].load(std::memory_order_relaxed));
}

void ModelBase::setTempo(float bpm)
{
    tempo = bpm;
    tempoChanged();
}

void ModelBase::setBypassed(bool isBypassedNow)
{
    // Only the step from bypassed to running resets the kernel, so that it does not resume with
    // state from before the bypass. Repeated calls with the same state reset nothing.
    if (kernelBypassed && !isBypassedNow)
        reset();
    kernelBypassed = isBypassedNow;
}

void ModelBase::resetParameterToDefault(int id)
{
    if (const auto index = findParameter(id))
    {
        const ParameterDescriptor& d = parameters[*index].descriptor;
        setParameterNormalized(id, fromDisplayValue(d, d.defaultValue));
    }
}

void ModelBase::resetAllParametersToDefault()
{
    for (size_t i = 0; i < parameters.size(); ++i)
        resetParameterToDefault(parameters[i].id);
}

void ModelBase::restoreParameters(const std::vector<ModelParameter>& copy)
{
    if (copy.empty())
        return;
    // Replaces the descriptors along with the values, so ids absent from the copy are no longer
    // declared. The loop then sends each value through the normal path to reach the kernel.
    parameters = copy;
    for (const ModelParameter& p : copy)
        setParameterNormalized(p.id, p.value);
}

std::string ModelBase::displayText(int id) const
{
    const auto index = findParameter(id);
    if (!index)
        return {};
    const ModelParameter& p = parameters[*index];
    if (row)
        for (const ChoiceLabels& choice : row->labels)
            if (choice.id == id)
            {
                // A shown value is rounded and an engine value truncated: 1.6 picks the third text
                // in the first case and the second text in the other. A result outside the list,
                // or NaN, gives an empty text.
                const float k = choice.byShownValue ? std::round(toDisplayValue(p.descriptor, p.value))
                                                    : std::trunc(toEngineValue(p.descriptor, p.value));
                return k >= 0.0f && k < float(choice.texts.size()) ? choice.texts[size_t(k)] : "";
            }
    if (p.descriptor.isSwitch)
        return p.value != 0.0f ? "On" : "Off";
    return Models::displayText(p.descriptor, p.value);
}

float ModelBase::parameterValue(int id) const
{
    const auto index = findParameter(id);
    return index ? parameters[*index].value : 0.0f;
}

float ModelBase::defaultValueNormalized(int id) const
{
    const auto index = findParameter(id);
    if (!index)
        return 0.0f;
    const ParameterDescriptor& d = parameters[*index].descriptor;
    return fromDisplayValue(d, d.defaultValue);
}

bool ModelBase::isSwitch(int id) const
{
    const auto index = findParameter(id);
    return index && parameters[*index].descriptor.isSwitch;
}

bool ModelBase::isPassthrough(int id) const
{
    const auto index = findParameter(id);
    return index && parameters[*index].descriptor.displayKind == kindPlain;
}

float ModelBase::displayMin(int id) const { return parameterDescriptor(id).displayMin; }
float ModelBase::displayMax(int id) const { return parameterDescriptor(id).displayMax; }

ParameterDescriptor ModelBase::parameterDescriptor(int id) const
{
    const auto index = findParameter(id);
    return index ? parameters[*index].descriptor : ParameterDescriptor{};
}

int ModelBase::parameterIdAt(int position) const
{
    if (position < 0 || size_t(position) >= parameters.size())
        return -1;
    return parameters[size_t(position)].id;
}

void ModelBase::addParameter(int id, const char* name, const char* format, int displayKind, int engineCurve,
                             bool isSwitchParameter, float defaultValue, float displayMinimum, float displayMaximum,
                             float engineMin, float engineMax)
{
    // The default goes into the descriptor alone; the stored value follows when the parameter is
    // reset or set. Duplicate ids are not refused, and lookups find the first one.
    ModelParameter p;
    p.id = id;
    p.descriptor = ParameterDescriptor{id,          name,        defaultValue, displayMinimum,   displayMaximum, format,
                                       displayKind, engineMin,   engineMax,    engineCurve,      isSwitchParameter};
    parameters.push_back(p);
}

void ModelBase::addParameters(std::span<const ParameterRow> rows)
{
    for (const ParameterRow& r : rows)
        addParameter(r.id, r.name, r.format, r.displayKind, r.engineCurve, r.isSwitch, r.defaultValue, r.displayMin,
                     r.displayMax, r.engineMin, r.engineMax);
}

void ModelBase::addSwitchParameter(int id, const char* name, float defaultValue)
{
    addParameter(id, name, "%01.0f", kindLinear, kindLinear, true, defaultValue, 0.0f, 1.0f, 0.0f, 1.0f);
}

void ModelBase::addKnobParameter(int id, const char* name, const char* format, int displayKind, float defaultValue,
                                 float displayMinimum, float displayMaximum, float engineMin, float engineMax)
{
    addParameter(id, name, format, displayKind, kindLinear, false, defaultValue, displayMinimum, displayMaximum,
                 engineMin, engineMax);
}

void ModelBase::addIntegerParameter(int id, const char* name, float defaultValue, float min, float max)
{
    // Display kind plain exempts the value from the 0..1 clamp by default, so min and max describe
    // the range but do not enforce it.
    addParameter(id, name, "%01.0f", kindPlain, kindPlain, false, defaultValue, min, max, min, max);
}

void ModelBase::addFrequencyParameter(int id, const char* name, float defaultValue, float min, float max)
{
    addParameter(id, name, "%02.0f", kindFrequency, kindFrequency, false, defaultValue, min, max, min, max);
}

void ModelBase::addDivisionParameter(int id, const char* name, int displayKind, float defaultValue)
{
    addParameter(id, name, nullptr, displayKind, kindLinear, false, defaultValue, 0.0f, 12.0f, 0.0f, 1.0f);
}

void ModelBase::addCabModelParameter(int id, float defaultValue)
{
    // Plain as well, so row 3 is stored as 3, where a knob would be held to 1.
    addParameter(id, "CabModel", "%01.0f", kindPlain, kindLinear, false, defaultValue, 0.0f, 4.0f, 0.0f, 1.0f);
}

void ModelBase::addMicModelParameter(int id, float defaultValue)
{
    addParameter(id, "MicModel", "%01.0f", kindPlain, kindLinear, false, defaultValue, 0.0f, 1.0f, 0.0f, 1.0f);
}

} // namespace Models
