/*
 * Builds the router's signed request URLs from one set of values. Each request function joins the
 * common head with its own fields, wraps the query in an unsigned router URL and hands that to the
 * signing step. Signing cuts the query out again and places its digest and its base64 form under a
 * different path, so the unsigned URL is only an intermediate form. An empty base address yields
 * an empty string at both steps, which callers take as "no request".
 */
#include "menu/router/ServerInteractions.h"

#include "app/core/ProductInformation.h"
#include "app/storage/DeviceInfo.h"
#include "app/storage/HashEncryption.h"
#include "platform/services/UserDefaults.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace ServerInteractions
{

const char* const defaultSalt =
    "Vantor signs each router query with this salt; the router in use keeps one text: Grüsse, café, a naïve.";

namespace
{
std::string withoutTrailingSlashes(std::string url)
{
    // The paths added later begin with "/", so a trailing one here would double it. An address of
    // slashes alone becomes empty and turns requests off.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

std::string escaped(const std::string& value)
{
    return HashEncryption::percentEncodedString(value);
}

// The query's common head "R=<word>&A=<id>&V=<version>&D=<device>", values as they are.
std::string head(const char* word, const RequestValues& values)
{
    return std::string("R=") + word + "&A=" + values.bundleIdentifier + "&V=" + values.version +
           "&D=" + values.deviceId;
}

std::string signedRequest(const std::string& query, const RequestValues& values)
{
    return encodedURL(routerURL(query, values), values);
}
} // namespace

RequestValues currentValues(const Platform::UserDefaults& defaults)
{
    RequestValues values;
    values.baseUrl = withoutTrailingSlashes(defaults.stringForKey(baseUrlKey));
    const auto salt = defaults.objectForKey(saltKey);
    // The default applies only when the key yields no object; otherwise the stored text is used,
    // even if it is empty.
    values.salt = salt ? defaults.stringForKey(saltKey) : std::string(defaultSalt);
    // A missing identifier or version leaves its field in the query with an empty value.
    values.bundleIdentifier = ProductInformation::bundleIdentifier().value_or("");
    values.version = ProductInformation::appVersionNumberNormalized().value_or("");
    values.deviceId = DeviceHardware::getUserIdentifier();
    values.language = currentAppleLanguage();
    values.platform = DeviceHardware::getPlatform();
    values.systemVersion = urlCompliantSystemVersion();
    return values;
}

RequestValues currentValues()
{
    return currentValues(Platform::UserDefaults::standard());
}

std::string calculateMD5(const std::string& text)
{
    return HashEncryption::md5(text);
}

std::string encodedURL(const std::string& unsignedUrl, const RequestValues& values)
{
    if (values.baseUrl.empty()) return {};
    // The first match counts, so the base address must not contain "R=" itself.
    const size_t at = unsignedUrl.find("R=");
    const std::string query = at == std::string::npos ? std::string() : unsignedUrl.substr(at);
    // The digest covers the plain query followed by the salt, not the base64 text, so it must be
    // taken before the encoding.
    const std::string digest = calculateMD5(query + values.salt);
    std::string payload = HashEncryption::encodeString(query);
    // One "=" of the padding goes; a payload that ended in "==" keeps one.
    if (!payload.empty() && payload.back() == '=') payload.pop_back();
    return values.baseUrl + "/ai/qnr.php?A=" + digest + "&B=" + payload;
}

std::string routerURL(const std::string& query, const RequestValues& values)
{
    if (values.baseUrl.empty()) return {};
    return values.baseUrl + "/ai/qnrouter.php?" + query;
}

std::string openUserManualURL(const RequestValues& values)
{
    // These three values can hold blanks, as in "Linux 6.1.0". They are escaped before signing, so
    // the digest covers the escaped text.
    return signedRequest(head("USERMAN", values) + "&S=" + escaped(values.language) +
                             "&H=" + escaped(values.platform) + "&O=" + escaped(values.systemVersion),
                         values);
}

std::string getGlobalMenuUpdateURL(const RequestValues& values)
{
    // The last field is sent with an empty value.
    return signedRequest(head("IAPMENU", values) + "&U=", values);
}

std::string songsListURL(const RequestValues& values)
{
    return signedRequest(head("SONGLIST", values), values);
}

std::string gcpUpdateURLString(const RequestValues& values)
{
    return signedRequest(head("TMPLDWL", values), values);
}

std::string externalWebURL(const std::string& target, const RequestValues& values)
{
    // The target joins the query as it is, so the caller must pass it in the form the query needs.
    return signedRequest(head("GOLINK", values) + "&TARGET=" + target, values);
}

std::string openUserManualURL()
{
    // The overloads without values read the settings anew at each call, so a changed router
    // address counts from the next request on.
    return openUserManualURL(currentValues());
}
std::string getGlobalMenuUpdateURL()
{
    return getGlobalMenuUpdateURL(currentValues());
}
std::string songsListURL()
{
    return songsListURL(currentValues());
}
std::string gcpUpdateURLString()
{
    return gcpUpdateURLString(currentValues());
}
std::string externalWebURL(const std::string& target)
{
    return externalWebURL(target, currentValues());
}

std::string urlCompliantSystemVersion()
{
    utsname system{};
    // Keeps the shape of name, blank and version, with both parts empty.
    if (::uname(&system) != 0) return " ";
    return std::string(system.sysname) + " " + system.release;
}

std::string languageTagOfLocale(const std::string& locale)
{
    // Cuts the encoding and the modifier: "de_DE@euro" becomes "de_DE" and then "de-DE". The cut
    // comes before the test below, so "C.UTF-8" also counts as "C" and gives "en".
    std::string tag = locale.substr(0, locale.find_first_of(".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX") return "en";
    for (char& c : tag)
        if (c == '_') c = '-';
    return tag;
}

std::string currentAppleLanguage()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, and the next one is tried.
        if (value == nullptr || *value == '\0') continue;
        const std::string text(value);
        // LANGUAGE is a list in order of preference.
        return languageTagOfLocale(text.substr(0, text.find(':')));
    }
    return "en";
}

} // namespace ServerInteractions
