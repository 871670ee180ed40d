#pragma once

#include "dsp/engine/ModelBase.h"

#include <optional>
#include <string>

// A parameter setting of the command line, SECTION:PARAMETER=VALUE: the parameter by its id or its
// name, the value as `vantor models` shows it, in display units within the shown range.
namespace cli
{

struct ParameterSetting
{
    int section;
    std::string parameter; // an id or a name
    float value;           // in display units
    std::string text;      // as given, for messages
};

// The setting `text` gives; nothing, with the reason in `error`, when it is not one.
std::optional<ParameterSetting> parseParameterSetting(const std::string& text, std::string& error);

// The parameter and the engine (normalised) value the setting gives `model`.
struct ResolvedSetting
{
    int id;
    float normalised;
};
// Nothing, with the reason in `error`, when the model has no such parameter or the value lies outside
// its range.
std::optional<ResolvedSetting> resolveSetting(const Models::ModelBase& model, const ParameterSetting& setting,
                                              std::string& error);

} // namespace cli
