#include "dsp/engine/DspBridge.h"
#include "dsp/engine/FloatToInt.h"

using Models::ModelBase;

void DspBridge::setModelParameter(int section, int id, float value)
{
    ModelBase* model = modelInSection(section);
    if (!model) return;
    applyModelParameter(*model, id, value);
    if (delegate) delegate->parameterChanged(section, id);
}

void DspBridge::applyModelParameter(ModelBase& model, int id, float value)
{
    model.setParameterNormalized(id, value);
    updateTiltStatus(model, id);
    if (model.name() != "Cab" || id != 0) return;
    ModelBase* ampModel = current(RigSection::amp);
    if (!ampModel || ampModel->cabParameterId() == -1) return;
    ampModel->setParameterNormalized(ampModel->cabParameterId(), model.parameterValue(0));
    if (delegate) delegate->parameterChanged(RigSection::amp, ampModel->cabParameterId());
}

void DspBridge::updateTiltStatus(ModelBase& model, int id)
{
    if (!delegate || id < 0 || id != model.tiltSwitchId()) return;
    bool on = false;
    for (int i = 0; i < RigSection::count; ++i)
        if (const ModelBase* m = current(i)) on = on || m->usesTilt();
    delegate->accelerometerStatusChanged(on);
}

void DspBridge::setBypassInSection(int section, int state)
{
    ModelBase* model = modelInSection(section);
    if (!model) return;
    const int id = model->bypassParameterId();
    model->setParameterNormalized(id, float(state));
    if (delegate) delegate->parameterChanged(section, id);
}

void DspBridge::setTiltValue(float value)
{
    for (int i = 0; i < RigSection::stompCount; ++i)
    {
        const ModelBase* model = current(i);
        if (model && model->usesTilt()) setModelParameter(i, 0, value);
    }
}

ModelBase* DspBridge::modelInSection(int section) const
{
    return RigSection::isValid(section) ? current(section) : nullptr;
}

int DspBridge::modelIndexInSection(int section) const
{
    const ModelBase* model = modelInSection(section);
    if (!model) return -1;
    if (section == RigSection::cab) return saturatingTruncate(model->parameterValue(0));
    return model->modelIndex();
}

bool DspBridge::isModelLoadedInSection(int section) const
{
    const ModelBase* model = modelInSection(section);
    if (!model) return false;
    return !RigSection::holdsEffect(section) || model->modelIndex() != Models::emptyEffectIndex;
}

bool DspBridge::isBypassedInSection(int section) const
{
    const ModelBase* model = modelInSection(section);
    return !model || model->isBypassed();
}

int DspBridge::bypassParameterIdInSection(int section) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->bypassParameterId() : -1;
}

int DspBridge::cabParameterIdInSection(int section) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->cabParameterId() : -1;
}

int DspBridge::pedalParameterIdInSection(int section) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->pedalParameterId() : -1;
}

int DspBridge::parameterCountInSection(int section) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->parameterCount() : 0;
}

int DspBridge::parameterIdInSection(int section, int position) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->parameterIdAt(position) : -1;
}

float DspBridge::modelParameter(int section, int id) const
{
    const ModelBase* model = modelInSection(section);
    if (!model) return 0.0f;
    const float value = model->parameterValue(id);
    if (model->isSwitch(id)) return value != 0.0f ? 1.0f : 0.0f;
    return value;
}

float DspBridge::parameterDefaultInSection(int section, int id) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->defaultValueNormalized(id) : 0.0f;
}

bool DspBridge::isParameterSwitch(int section, int id) const
{
    const ModelBase* model = modelInSection(section);
    return model && model->isSwitch(id);
}

bool DspBridge::isParameterPassthrough(int section, int id) const
{
    const ModelBase* model = modelInSection(section);
    return model && model->isPassthrough(id);
}

float DspBridge::parameterDisplayMin(int section, int id) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->displayMin(id) : 0.0f;
}

float DspBridge::parameterDisplayMax(int section, int id) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->displayMax(id) : 0.0f;
}

std::string DspBridge::parameterDisplayText(int section, int id) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->displayText(id) : std::string{};
}

std::optional<Models::ParameterDescriptor> DspBridge::parameterDescriptorInSection(int section, int id) const
{
    const ModelBase* model = modelInSection(section);
    if (!model || id < 0) return std::nullopt;
    return model->parameterDescriptor(id);
}

float DspBridge::runtimeValueInSection(int section, int index) const
{
    const ModelBase* model = modelInSection(section);
    return model ? model->runtimeValue(index) : 0.0f;
}

bool DspBridge::hasTweeterLevelInSection(int section) const
{
    const ModelBase* model = modelInSection(section);
    return model && model->hasTweeterLevel();
}

bool DspBridge::sectionHoldsHeavyCpuEffect(int section) const
{
    const ModelBase* model = section < RigSection::stompCount ? modelInSection(section) : nullptr;
    return model && model->isHeavyCpu();
}

bool DspBridge::containsHeavyCpuEffect() const
{
    for (int i = 0; i < RigSection::stompCount; ++i)
        if (sectionHoldsHeavyCpuEffect(i)) return true;
    return false;
}
