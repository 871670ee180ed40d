/*
 * Carries parameter and bypass changes to the model now current in a section and reports them to
 * the delegate. The preset code shares applyModelParameter, which also keeps the amp's cabinet
 * parameter in step, but only setParameter reports the change. An invalid or empty section is
 * ignored.
 */
#include "dsp/engine/DspBridge.h"

using Models::ModelBase;

void DspBridge::setParameter(ParameterRef parameter, float value)
{
    ModelBase* model = modelInSection(index(parameter.section));
    if (!model) return;
    const ModelBase* linkedAmp = applyModelParameter(*model, parameter.id.value, value);
    if (!delegate) return;
    // The amp's parameter was moved as a side effect, so it gets a report of its own, ahead of the
    // one the caller set.
    if (linkedAmp) delegate->parameterChanged({Section::amp, ParamId(linkedAmp->cabParameterId())});
    delegate->parameterChanged(parameter);
}

const ModelBase* DspBridge::applyModelParameter(ModelBase& model, int id, float value)
{
    model.setParameterNormalized(id, value);
    updateTiltStatus(model, id);
    if (model.name() != "Cab" || id != 0) return nullptr;
    ModelBase* ampModel = current(RigSection::amp);
    if (!ampModel || ampModel->cabParameterId() == -1) return nullptr;
    ampModel->setParameterNormalized(ampModel->cabParameterId(), model.parameterValue(0));
    return ampModel;
}

void DspBridge::updateTiltStatus(ModelBase& model, int id)
{
    // The status covers the whole rig: switching tilt off in one section still reports on while
    // another current model uses it.
    if (!delegate || id < 0 || id != model.tiltSwitchId()) return;
    bool on = false;
    for (int i = 0; i < RigSection::count; ++i)
        if (const ModelBase* m = current(i)) on = on || m->usesTilt();
    delegate->accelerometerStatusChanged(on);
}

void DspBridge::setBypass(Section section, bool bypassed)
{
    ModelBase* model = modelInSection(index(section));
    if (!model) return;
    const int id = model->bypassParameterId();
    model->setParameterNormalized(id, bypassed ? 1.0f : 0.0f);
    if (delegate) delegate->parameterChanged({section, ParamId(id)});
}

const ModelBase* DspBridge::currentModel(Section section) const
{
    return modelInSection(index(section));
}

ModelBase* DspBridge::modelInSection(int section) const
{
    return RigSection::isValid(section) ? current(section) : nullptr;
}

int DspBridge::modelIndexInSection(int section) const
{
    return this->section(Section(section)).model().index;
}
