#pragma once

#include <string>

namespace Models
{
class ModelBase;
}

// The read-only view of the rig through which a preset is written.
class PresetSource
{
public:
    virtual ~PresetSource() = default;
    virtual int sectionCount() const = 0;
    virtual Models::ModelBase* modelInSection(int section) const = 0;
    virtual int modelIndexInSection(int section) const = 0;
    virtual std::string modelCode(int modelIndex, int section) const = 0;
};
