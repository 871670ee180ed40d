/*
 * Answers questions about one rig section by fetching its present model from the source and
 * passing the question on. Nothing about the model is kept between calls, so two successive
 * answers may come from different models if the section changes in between. Each method that asks
 * the model directly fetches it once, tests that pointer for null and uses the same one. An empty
 * section gives neutral answers: false, 0, an empty text or no id, except that it counts as
 * bypassed.
 */
#include "dsp/engine/SectionView.h"

#include "dsp/engine/FloatToInt.h"
#include "dsp/engine/ModelBase.h"
#include "dsp/engine/ModelFactorySet.h"
#include "dsp/engine/SectionSource.h"

using Models::ModelBase;

const ModelBase* SectionView::current() const
{
    return source->currentModel(where);
}

bool SectionView::isLoaded() const
{
    const ModelBase* held = current();
    // Index 11 means the empty effect only in the effect catalogue; an amp with index 11 is an
    // ordinary model, so the section kind is tested first.
    return held && (!holdsEffect(where) || held->modelIndex() != Models::emptyEffectIndex);
}

ModelId SectionView::model() const
{
    const ModelBase* held = current();
    if (!held) return modelIn(where, -1);
    // The cabinet section's index comes from the value of parameter 0, not from the model's own
    // index, so it follows that parameter.
    if (where == Section::cab) return modelIn(where, saturatingTruncate(held->parameterValue(0)));
    return modelIn(where, held->modelIndex());
}

const Models::ModelRow* SectionView::row() const
{
    const ModelBase* held = current();
    return held ? held->catalogueRow() : nullptr;
}

bool SectionView::isBypassed() const
{
    const ModelBase* held = current();
    // An empty section reports true here, so a false answer also tells that a model is present.
    return !held || held->isBypassed();
}

ParamId SectionView::bypassId() const
{
    const ModelBase* held = current();
    return held ? ParamId(held->bypassParameterId()) : none;
}

ParamId SectionView::pedalId() const
{
    const ModelBase* held = current();
    return held ? ParamId(held->pedalParameterId()) : none;
}

ParamId SectionView::cabId() const
{
    const ModelBase* held = current();
    return held ? ParamId(held->cabParameterId()) : none;
}

bool SectionView::isHeavyCpu() const
{
    const ModelBase* held = current();
    return held && held->isHeavyCpu();
}

bool SectionView::usesTilt() const
{
    const ModelBase* held = current();
    return held && held->usesTilt();
}

bool SectionView::hasTweeterLevel() const
{
    const ModelBase* held = current();
    return held && held->hasTweeterLevel();
}

float SectionView::runtimeValue(int index) const
{
    const ModelBase* held = current();
    return held ? held->runtimeValue(index) : 0.0f;
}

int SectionView::parameterCount() const
{
    const ModelBase* held = current();
    return held ? held->parameterCount() : 0;
}

ParamId SectionView::parameterId(int position) const
{
    const ModelBase* held = current();
    // The position counts through the model's parameter list and is not itself an id, so it is
    // checked against the count before the lookup.
    if (!held || position < 0 || position >= held->parameterCount()) return none;
    return ParamId(held->parameterIdAt(position));
}

std::vector<ParamId> SectionView::parameterIds() const
{
    const ModelBase* held = current();
    std::vector<ParamId> ids;
    // The null test sits in the loop condition, so an empty section yields an empty list.
    for (int position = 0; held && position < held->parameterCount(); ++position)
        ids.push_back(ParamId(held->parameterIdAt(position)));
    return ids;
}

std::optional<Models::ParameterDescriptor> SectionView::descriptor(ParamId id) const
{
    const ModelBase* held = current();
    if (!held || id.value < 0) return std::nullopt;
    return held->parameterDescriptor(id.value);
}

std::string SectionView::name(ParamId id) const
{
    const auto found = descriptor(id);
    // A null name must not reach std::string, whose construction from a null pointer is undefined.
    return found && found->name ? found->name : "";
}

float SectionView::value(ParamId id) const
{
    const ModelBase* held = current();
    if (!held) return 0.0f;
    const float stored = held->parameterValue(id.value);
    // Switches are reduced to exactly 0 or 1, with anything but zero counting as on: a stored 0.3
    // reads as 1.
    if (held->isSwitch(id.value)) return stored != 0.0f ? 1.0f : 0.0f;
    return stored;
}

float SectionView::defaultValue(ParamId id) const
{
    const ModelBase* held = current();
    return held ? held->defaultValueNormalized(id.value) : 0.0f;
}

std::string SectionView::displayText(ParamId id) const
{
    const ModelBase* held = current();
    return held ? held->displayText(id.value) : std::string{};
}

// Both display ends are 0 for an empty section, so a caller dividing by their span has to check
// for a model first.
float SectionView::displayMin(ParamId id) const
{
    const ModelBase* held = current();
    return held ? held->displayMin(id.value) : 0.0f;
}

float SectionView::displayMax(ParamId id) const
{
    const ModelBase* held = current();
    return held ? held->displayMax(id.value) : 0.0f;
}

bool SectionView::isSwitch(ParamId id) const
{
    const ModelBase* held = current();
    return held && held->isSwitch(id.value);
}

bool SectionView::isPassthrough(ParamId id) const
{
    const ModelBase* held = current();
    return held && held->isPassthrough(id.value);
}

bool SectionView::holdsPlainNumber(ParamId id) const
{
    const ModelBase* held = current();
    return held && held->holdsPlainNumber(id.value);
}
