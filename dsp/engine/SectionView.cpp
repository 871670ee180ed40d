#include "dsp/engine/SectionView.h"

#include "dsp/engine/FloatToInt.h"
#include "dsp/engine/ModelBase.h"
#include "dsp/engine/ModelFactorySet.h"

bool SectionView::isLoaded() const
{
    return held && (!holdsEffect(where) || held->modelIndex() != Models::emptyEffectIndex);
}

ModelId SectionView::model() const
{
    if (!held) return modelIn(where, -1);
    if (where == Section::cab) return modelIn(where, saturatingTruncate(held->parameterValue(0)));
    return modelIn(where, held->modelIndex());
}

const Models::ModelRow* SectionView::row() const
{
    return held ? held->catalogueRow() : nullptr;
}

bool SectionView::isBypassed() const
{
    return !held || held->isBypassed();
}

ParamId SectionView::bypassId() const
{
    return held ? ParamId(held->bypassParameterId()) : none;
}

ParamId SectionView::pedalId() const
{
    return held ? ParamId(held->pedalParameterId()) : none;
}

ParamId SectionView::cabId() const
{
    return held ? ParamId(held->cabParameterId()) : none;
}

bool SectionView::isHeavyCpu() const
{
    return held && held->isHeavyCpu();
}

bool SectionView::usesTilt() const
{
    return held && held->usesTilt();
}

bool SectionView::hasTweeterLevel() const
{
    return held && held->hasTweeterLevel();
}

float SectionView::runtimeValue(int index) const
{
    return held ? held->runtimeValue(index) : 0.0f;
}

int SectionView::parameterCount() const
{
    return held ? held->parameterCount() : 0;
}

ParamId SectionView::parameterId(int position) const
{
    if (position < 0 || position >= parameterCount()) return none;
    return ParamId(held->parameterIdAt(position));
}

std::vector<ParamId> SectionView::parameterIds() const
{
    std::vector<ParamId> ids;
    for (int position = 0; position < parameterCount(); ++position)
        ids.push_back(parameterId(position));
    return ids;
}

std::optional<Models::ParameterDescriptor> SectionView::descriptor(ParamId id) const
{
    if (!held || id.value < 0) return std::nullopt;
    return held->parameterDescriptor(id.value);
}

std::string SectionView::name(ParamId id) const
{
    const auto found = descriptor(id);
    return found && found->name ? found->name : "";
}

float SectionView::value(ParamId id) const
{
    if (!held) return 0.0f;
    const float stored = held->parameterValue(id.value);
    if (held->isSwitch(id.value)) return stored != 0.0f ? 1.0f : 0.0f;
    return stored;
}

float SectionView::defaultValue(ParamId id) const
{
    return held ? held->defaultValueNormalized(id.value) : 0.0f;
}

std::string SectionView::displayText(ParamId id) const
{
    return held ? held->displayText(id.value) : std::string{};
}

float SectionView::displayMin(ParamId id) const
{
    return held ? held->displayMin(id.value) : 0.0f;
}

float SectionView::displayMax(ParamId id) const
{
    return held ? held->displayMax(id.value) : 0.0f;
}

bool SectionView::isSwitch(ParamId id) const
{
    return held && held->isSwitch(id.value);
}

bool SectionView::isPassthrough(ParamId id) const
{
    return held && held->isPassthrough(id.value);
}

bool SectionView::holdsPlainNumber(ParamId id) const
{
    return held && held->holdsPlainNumber(id.value);
}
