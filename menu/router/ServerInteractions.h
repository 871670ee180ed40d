#pragma once

#include <string>

namespace Platform
{
class UserDefaults;
}

// The requests to the maker's web router. A request is written as an unsigned router URL whose query
// begins with "R=" and a request word; `encodedURL` turns it into the signed URL that is fetched: the
// query in base64 with the MD5 digest of the query joined with a salt.
//
// The router's base address ("scheme://host[:port]") and the salt are user settings. The address is empty
// by default, and then every request is empty: nothing is fetched and the menu runs on its own content.
// No operation touches the network.
namespace ServerInteractions
{

constexpr const char* baseUrlKey = "menuRouterBaseURL";
constexpr const char* saltKey = "menuRouterSalt";
// 103 characters, three of them beyond ASCII (106 bytes in UTF-8).
extern const char* const defaultSalt;

// The values a request carries, read when it is built.
struct RequestValues
{
    std::string baseUrl; // without a trailing "/"; empty: no request
    std::string salt;
    std::string bundleIdentifier; // A
    std::string version;          // V: the short version, three parts
    std::string deviceId;         // D: "_" and the installation's identifier
    std::string language;         // S: the first preferred language, e.g. "en-US"
    std::string platform;         // H: the machine name
    std::string systemVersion;    // O: system name, one blank, system version
};

// The values of this installation, with the router settings of `defaults`.
RequestValues currentValues(const Platform::UserDefaults& defaults);
RequestValues currentValues(); // of the standard store

// The signed URL of an unsigned one: the query runs from the first "R=" to the end (empty without one).
// Empty when the base address is.
std::string encodedURL(const std::string& unsignedUrl, const RequestValues& values);
// MD5 of the text's UTF-8 bytes, 32 lower-case hexadecimal digits.
std::string calculateMD5(const std::string& text);
// The base address, "/ai/qnrouter.php?" and the query; empty when the base address is.
std::string routerURL(const std::string& query, const RequestValues& values);

// The user manual page (USERMAN), the menu content descriptor (IAPMENU), the artist song list (SONGLIST),
// the template download (TMPLDWL) and an outside page named by its target word (GOLINK).
std::string openUserManualURL(const RequestValues& values);
std::string getGlobalMenuUpdateURL(const RequestValues& values);
std::string songsListURL(const RequestValues& values);
std::string gcpUpdateURLString(const RequestValues& values);
std::string externalWebURL(const std::string& target, const RequestValues& values);

// The same with the current values.
std::string openUserManualURL();
std::string getGlobalMenuUpdateURL();
std::string songsListURL();
std::string gcpUpdateURLString();
std::string externalWebURL(const std::string& target);

// The system name and version joined by one blank ("Linux 6.1.0").
std::string urlCompliantSystemVersion();
// The first preferred language of the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) as a language tag:
// "en_US.UTF-8" gives "en-US"; "en" when none is set or the locale is "C" or "POSIX".
std::string currentAppleLanguage();
std::string languageTagOfLocale(const std::string& locale);

} // namespace ServerInteractions
