/*
 * Looks up single values in the description file and derives the edition identifier, the
 * normalized version and the display text from them; the build code comes from the compile date
 * instead. A missing file or key travels as an empty optional until appIdentifier() and
 * displayVersion() turn it into empty text.
 */
#include "app/core/ProductInformation.h"

#include "platform/services/AppFolders.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

namespace
{
// The value of `key` in the installed description; none when the file or the key is missing.
std::optional<std::string> descriptionValue(const std::string& key)
{
    std::ifstream file(Platform::currentAppFolders().resources + "/" +
                       ProductInformation::descriptionFileName);
    // A file that did not open ends the loop at once, which gives the same result as a missing
    // key. The first matching line wins.
    for (std::string line; std::getline(file, line);)
    {
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        // The whole key has to match, spaces included. The split is at the first '=', so a value
        // may contain more of them.
        if (equals != std::string::npos && line.compare(0, equals, key) == 0 && equals == key.size())
            return line.substr(equals + 1);
    }
    return std::nullopt;
}

std::string lastComponent(const std::string& identifier)
{
    const size_t dot = identifier.rfind('.');
    return dot == std::string::npos ? identifier : identifier.substr(dot + 1);
}
} // namespace

std::optional<std::string> ProductInformation::bundleIdentifier()
{
    std::optional<std::string> identifier = descriptionValue("identifier");
    const char* edition = std::getenv("VANTOR_EDITION");
    // The setting replaces a component but never makes up an identifier: without one in the
    // description the result stays none.
    if (!identifier || edition == nullptr || *edition == '\0') return identifier;
    const size_t dot = identifier->rfind('.');
    // With the edition "d", "a.b.c" becomes "a.b.d", and an identifier without a dot becomes just
    // "d".
    return (dot == std::string::npos ? std::string() : identifier->substr(0, dot + 1)) + edition;
}

std::string ProductInformation::appIdentifier()
{
    return lastComponent(bundleIdentifier().value_or(""));
}

std::optional<std::string> ProductInformation::appName()
{
    return descriptionValue("displayName");
}

std::optional<std::string> ProductInformation::appVersionNumber()
{
    return descriptionValue("shortVersion");
}

std::optional<std::string> ProductInformation::appBundleVersion()
{
    return descriptionValue("bundleVersion");
}

std::optional<std::string> ProductInformation::appVersionNumberNormalized()
{
    const auto version = appVersionNumber();
    return version ? std::optional(normalizedVersion(*version)) : std::nullopt;
}

std::string ProductInformation::normalizedVersion(const std::string& version)
{
    // "2.1" becomes "2.1.0", while "2" and "2.1.3" stay as they are.
    return std::count(version.begin(), version.end(), '.') == 1 ? version + ".0" : version;
}

std::string ProductInformation::buildVersionCode()
{
    return buildVersionCode(__DATE__);
}

std::string ProductInformation::buildVersionCode(const std::string& compilerDate)
{
    static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The fixed positions read below reach index 10, so a shorter text gives an empty code.
    if (compilerDate.size() < 11) return {};
    const auto month = std::find_if(months.begin(), months.end(),
                                    [&](const char* name) { return compilerDate.compare(0, 3, name) == 0; });
    std::string code = compilerDate.substr(9, 2);
    // "Mar" is entry 2 and gives 'C'. A month not found leaves the end iterator, a distance of 12,
    // and so 'M'.
    code += char('A' + (month - months.begin()));
    // The compiler pads a day below 10 with a space; the code writes it with a leading zero.
    code += compilerDate[4] == ' ' ? '0' : compilerDate[4];
    code += compilerDate[5];
    return code;
}

std::string ProductInformation::displayVersion()
{
    return "Ver " + appVersionNumber().value_or("") + " (" + buildVersionCode() + ")";
}
