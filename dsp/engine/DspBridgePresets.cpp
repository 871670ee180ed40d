#include "dsp/engine/DspBridge.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

using Models::ModelBase;

namespace
{
// The leading decimal number of a code; 0 when it does not start with one.
// Saturates instead of overflowing.
int leadingDecimal(const std::string& code)
{
    size_t i = 0;
    const bool negative = i < code.size() && (code[i] == '-' || code[i] == '+') && code[i++] == '-';
    int64_t value = 0;
    for (; i < code.size() && std::isdigit(static_cast<unsigned char>(code[i])); ++i)
        value =
            std::min<int64_t>(value * 10 + (code[i] - '0'), int64_t(std::numeric_limits<int32_t>::max()) + 1);
    value = negative ? -value : value;
    return int(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A value that is not finite is left out: the parameter keeps its default.
bool hasValue(const PresetRecord& record, int id)
{
    return id >= 0 && size_t(id) < record.values.size() && std::isfinite(record.values[size_t(id)]);
}
} // namespace

std::string DspBridge::modelCode(int modelIndex, int section) const
{
    return delegate ? delegate->codeForModel(modelIndex, section) : std::string{};
}

int DspBridge::modelIndexForCode(const std::string& code, int section) const
{
    const int index = delegate ? delegate->modelIdForCode(code, section) : -1;
    return index == -1 ? leadingDecimal(code) : index;
}

// Applies every declared id of the model that the record holds a value for
// (walking the declaration order, so models whose ids have gaps are restored
// whole). A damaged value is the model's to hold to its range.
void DspBridge::applyRecordValues(ModelBase& model, const PresetRecord& record)
{
    const int count = model.parameterCount();
    for (int position = 0; position < count; ++position)
    {
        const int id = model.parameterIdAt(position);
        if (hasValue(record, id)) applyModelParameter(model, id, record.values[size_t(id)]);
    }
}

void DspBridge::followAmpWithCab(const ModelBase* ampModel, const PresetRecord& ampRecord)
{
    ModelBase* cab = current(RigSection::cab);
    if (!ampModel || !cab) return;
    const int id = ampModel->cabParameterId();
    if (id == -1) return;
    cab->resetAllParametersToDefault();
    const float value =
        hasValue(ampRecord, id) ? ampRecord.values[size_t(id)] : ampModel->defaultValueNormalized(id);
    applyModelParameter(*cab, 0, value);
}

void DspBridge::applyPreset(const PresetImage& image, bool deferred)
{
    for (int s = 0; s < RigSection::count; ++s)
    {
        const PresetRecord& record = image[size_t(s)];
        std::unique_ptr<ModelBase> built;
        if (!record.code.empty())
        {
            const int index = modelIndexForCode(record.code, s);
            if (s == RigSection::cab)
            {
                if (ModelBase* cab = current(RigSection::cab)) applyRecordValues(*cab, record);
            }
            else if (s == RigSection::amp)
            {
                built = buildAmpModel(index, false, false);
                if (image[RigSection::cab].values.empty())
                    followAmpWithCab(built ? built.get() : current(RigSection::amp), record);
            }
            else
                built = buildEffectModel(index, s, false);
            if (built) applyRecordValues(*built, record);
        }
        else if (s == RigSection::amp)
        {
            if (ModelBase* ampModel = current(RigSection::amp))
                ampModel->setParameterNormalized(ampModel->bypassParameterId(), 1.0f);
        }
        else if (s == 3 || s == 6 || s == 7)
            built = buildEffectModel(Models::emptyEffectIndex, s, false);

        if (built)
            installModel(s, std::move(built), !deferred);
        else if (!isSwapFlagged(s))
            releasePending(s);
    }
    presetAppliedFlag.store(1, std::memory_order_release);
}
