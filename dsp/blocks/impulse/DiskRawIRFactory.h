#pragma once

#include "dsp/blocks/tables/SharedTables.h"

namespace QN::ZRB::TK::SharedTables
{

// Makes raw responses: one channel of a resource at the requested rate (0: the file's), cut or extended
// with zeros to the requested length and faded out over its last fraction.
class DiskRawIRFactory : public FactoryBase<DiskRawIRTypes>
{
public:
    DiskRawIR* create(const DiskRawIRRequest& request) override;
    void destroy(DiskRawIR* product) override;
};

} // namespace QN::ZRB::TK::SharedTables
