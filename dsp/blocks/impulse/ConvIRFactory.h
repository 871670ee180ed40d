#pragma once

#include "dsp/blocks/tables/SharedTables.h"

namespace QN::ZRB::TK::SharedTables
{

// Makes convolution responses: one channel of a resource at the requested rate, cut or extended to the
// requested length, faded out and partitioned into a Convolver.
class ConvIRFactory : public FactoryBase<ConvIRTypes>
{
public:
    Convolver* create(const ConvIRRequest& request) override;
    void destroy(Convolver* product) override;
};

} // namespace QN::ZRB::TK::SharedTables
