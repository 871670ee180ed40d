/*
 * Binds the set's three factories to the catalogue's create functions.
 */
#include "dsp/engine/ModelFactorySet.h"
#include "dsp/engine/ModelFactories.h"

ModelFactorySet ModelFactorySet::standard()
{
    return {&Models::createEffectModel, &Models::createAmpModel, &Models::createCabModel};
}
