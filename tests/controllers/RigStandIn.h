#pragma once

#include "controllers/ModelParametersDelegate.h"

#include <map>
#include <string>
#include <utility>

// A rig of plain values: every section holds model 79 with bypass parameter 5 (a switch) unless told
// otherwise.
struct RigStandIn final : ModelParametersDelegate
{
    int getModelInSection(int section) const override
    {
        const auto it = models.find(section);
        return it == models.end() ? 79 : it->second;
    }
    int getModelBypassParameterInSection(int) const override { return 5; }
    std::string getModelParameterName(int parameter, int section) const override
    {
        return "p" + std::to_string(parameter) + "s" + std::to_string(section);
    }
    float getModelParameter(int parameter, int section) const override
    {
        const auto it = values.find({parameter, section});
        return it == values.end() ? 0.0f : it->second;
    }
    bool isModelParameterTypeState(int parameter, int) const override { return parameter >= 4; }

    std::map<int, int> models;
    std::map<std::pair<int, int>, float> values;
};
