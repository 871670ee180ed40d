#include "menu/messages/AdsLinkRouter.h"

#include "menu/router/ServerInteractions.h"
#include "platform/services/UserDefaults.h"

#include <juce_core/juce_core.h>

namespace
{
bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}
} // namespace

AdsLinkRouter AdsLinkRouter::fromSettings(const Platform::UserDefaults& defaults)
{
    AdsLinkRouter router;
    router.streamingPrefix = defaults.stringForKey(streamingPrefixKey);
    juce::StringArray domains;
    domains.addTokens(juce::String::fromUTF8(defaults.stringForKey(makerDomainsKey).c_str()), ",", "");
    domains.trim();
    domains.removeEmptyStrings();
    for (const juce::String& domain : domains)
        router.makerDomains.push_back(domain.toStdString());
    const std::string routerHost =
        juce::URL(juce::String::fromUTF8(defaults.stringForKey(ServerInteractions::baseUrlKey).c_str()))
            .getDomain()
            .toStdString();
    if (!routerHost.empty()) router.makerDomains.push_back(routerHost);
    return router;
}

AdsLinkRouter::Decision AdsLinkRouter::route(const std::string& url, bool linkActivated) const
{
    if (!streamingPrefix.empty() && startsWith(url, streamingPrefix)) return {Action::openOutside, url};
    if (startsWith(url, "appevent://closebrowser")) return {Action::close, {}};
    if (startsWith(url, "browser://") || startsWith(url, "browsers://"))
        return {Action::openOutside, "http" + url.substr(std::string("browser").size())};
    if (!linkActivated) return {Action::load, url};
    for (const std::string& domain : makerDomains)
        if (!domain.empty() && url.find(domain) != std::string::npos) return {Action::load, url};
    return {Action::openOutside, url};
}
