#pragma once

#include <optional>
#include <string>

// The running edition and version of the program, from the bundle description installed with its
// resources ("Bundle.info" in the resource folder: lines of key=value for "identifier", "displayName",
// "shortVersion" and "bundleVersion"; '#' starts a comment line). The description is read at every call;
// nothing is cached. The environment setting VANTOR_EDITION, when not empty, stands in for the last
// component of the identifier, so that one build can run as any edition.
class ProductInformation
{
public:
    static constexpr const char* descriptionFileName = "Bundle.info";

    // The reverse-domain identifier.
    static std::optional<std::string> bundleIdentifier();
    // The edition identifier: the last "."-separated component of the identifier (all of it without a
    // "."), empty without an identifier.
    static std::string appIdentifier();
    static std::optional<std::string> appName();
    static std::optional<std::string> appVersionNumber();
    static std::optional<std::string> appBundleVersion();
    // The short version with ".0" added when it has exactly two parts.
    static std::optional<std::string> appVersionNumberNormalized();
    // The build code of the build date: two digits of the year, the month letter ('A' January to 'L'
    // December, 'M' for a month it does not know) and two digits of the day.
    static std::string buildVersionCode();
    // "Ver <short version> (<build code>)".
    static std::string displayVersion();

    // Whether an edition identifier names one of the two acoustic editions (whole-name comparison).
    static bool isAcousticEdition(const std::string& edition)
    {
        return edition == "vantoracousticfull" || edition == "vantoracousticfree";
    }

    // The build code of a compiler date string ("Mmm dd yyyy", the day padded with a space).
    static std::string buildVersionCode(const std::string& compilerDate);
    static std::string normalizedVersion(const std::string& version);
};
