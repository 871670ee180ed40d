/*
 * Reads values and defaults from the core's cab section and writes through the core, keeping no
 * copy of its own.
 */
#include "ui/amps/cabinet/CabParameters.h"

#include "app/core/AppManager.h"

float CabParameters::get(int id) const
{
    return core.section(Section::cab).value(ParamId(id));
}

float CabParameters::defaultValue(int id) const
{
    return core.section(Section::cab).defaultValue(ParamId(id));
}

void CabParameters::set(int id, float value) const
{
    core.apply(ParameterChange::set({Section::cab, ParamId(id)}, value));
}
