#pragma once

#include <string>

// The rig as the controllers read it (the application core); main thread.
class ModelParametersDelegate
{
public:
    virtual ~ModelParametersDelegate() = default;
    // -1 for an empty section.
    virtual int getModelInSection(int section) const = 0;
    virtual int getModelBypassParameterInSection(int section) const = 0;
    virtual std::string getModelParameterName(int parameter, int section) const = 0;
    virtual float getModelParameter(int parameter, int section) const = 0;
    virtual bool isModelParameterTypeState(int parameter, int section) const = 0;
};
