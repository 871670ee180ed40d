/*
 * Reads a --set text in two stages. parseParameterSetting splits it and checks the section and the
 * number without needing a model; resolveSetting then looks the parameter up in the model it is
 * given, checks the value against the shown range and converts it to the engine's scale. The text
 * as typed travels along for the messages.
 */
#include "cli/ParameterSetting.h"

#include "cli/NamedChoice.h"
#include "cli/ParseNumber.h"

#include "dsp/engine/RigSection.h"

#include <algorithm>
#include <cstdio>

namespace cli
{
namespace
{
// "0".."7" or a section name.
std::optional<int> parseSection(std::string_view text)
{
    if (const auto n = cli::parseNumber<int>(text); n && RigSection::isValid(*n)) return n;
    const int named = RigSection::fromName(text);
    return named >= 0 ? std::optional<int>(named) : std::nullopt;
}

std::string shown(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

std::optional<int> parameterId(const Models::ModelBase& model, const std::string& given, std::string& error)
{
    // A text that parses as an integer is taken as an id and never tried as a name, so an
    // undeclared number is refused even if some parameter's name contains it.
    if (const auto id = cli::parseNumber<int>(given))
    {
        if (model.declares(*id)) return id;
        error = "no parameter has id " + given;
        return std::nullopt;
    }
    std::vector<NamedEntry> names;
    for (int position = 0; position < model.parameterCount(); ++position)
    {
        const int id = model.parameterIdAt(position);
        names.push_back({id, model.parameterDescriptor(id).name});
    }
    return pickByName(given, names, "parameter", error);
}
} // namespace

std::optional<ParameterSetting> parseParameterSetting(const std::string& text, std::string& error)
{
    const size_t colon = text.find(':');
    // The search starts at the colon, so an earlier '=' is not taken as the separator. For
    // "0:gain=5" colon is 1 and eq is 6, which gives section "0", a parameter of 6 - 1 - 1 = 4
    // characters and the value "5"; eq == colon + 1 would mean an empty parameter.
    const size_t eq = text.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || eq == std::string::npos || eq == colon + 1)
    {
        error = "--set expects SECTION:PARAMETER=VALUE, got '" + text + "'";
        return std::nullopt;
    }
    const auto section = parseSection(std::string_view(text).substr(0, colon));
    if (!section)
    {
        error = "unknown section '" + text.substr(0, colon) + "' (0..7 or stomp0..postfx2)";
        return std::nullopt;
    }
    const auto value = cli::parseNumber<float>(std::string_view(text).substr(eq + 1));
    if (!value)
    {
        error =
            "--set expects a finite number as the value, got '" + text.substr(eq + 1) + "' in '" + text + "'";
        return std::nullopt;
    }
    return ParameterSetting{*section, text.substr(colon + 1, eq - colon - 1), *value, text};
}

std::optional<ResolvedSetting> resolveSetting(const Models::ModelBase& model, const ParameterSetting& setting,
                                              std::string& error)
{
    const std::string where = "--set " + setting.text + ": " + std::string(model.name()) + " in " +
                              std::string(RigSection::name(setting.section)) + ": ";
    const auto id = parameterId(model, setting.parameter, error);
    if (!id)
    {
        error = where + error;
        return std::nullopt;
    }
    const Models::ParameterDescriptor d = model.parameterDescriptor(*id);
    // The ends are put in order so that a range shown from high to low is checked the same way.
    const float low = std::min(d.displayMin, d.displayMax), high = std::max(d.displayMin, d.displayMax);
    const std::string parameter = where + d.name + " takes ";
    // Relies on a finite value, as parseParameterSetting ensures: a NaN would pass both
    // comparisons.
    if (setting.value < low || setting.value > high)
    {
        error = parameter + shown(low) + ".." + shown(high) + ", as vantor models shows it";
        return std::nullopt;
    }
    // A switch takes just its two ends: with a range of 0..1, 0.5 passes the check above and is
    // refused here.
    if (d.isSwitch && setting.value != low && setting.value != high)
    {
        error = parameter + shown(low) + " or " + shown(high) + " (a switch)";
        return std::nullopt;
    }
    return ResolvedSetting{*id, Models::fromDisplayValue(d, setting.value)};
}

} // namespace cli
