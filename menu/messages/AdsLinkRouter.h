#pragma once

#include <string>
#include <vector>

namespace Platform
{
class UserDefaults;
}

// Where a request of a message panel's page goes: into the panel, out to the desktop's browser, or it
// closes the panel.
struct AdsLinkRouter
{
    enum class Action
    {
        load,        // the panel loads it
        openOutside, // the desktop's browser opens `address`
        close,       // the panel closes
    };
    struct Decision
    {
        Action action = Action::load;
        std::string address;
    };

    static constexpr const char* streamingPrefixKey = "menuStreamingSitePrefix";
    static constexpr const char* makerDomainsKey = "menuMakerDomains"; // separated by ","

    // The address prefix of the outside streaming site and the maker's web domains; empty ones never match.
    std::string streamingPrefix;
    std::vector<std::string> makerDomains;

    // The router of the settings; the host of the router's address counts as a maker domain.
    static AdsLinkRouter fromSettings(const Platform::UserDefaults& defaults);

    // First match wins: the streaming site opens outside; "appevent://closebrowser" closes; "browser://" and
    // "browsers://" open outside as "http://" and "https://"; what is not a tapped link loads, and so does a
    // tapped link into a maker domain; any other tapped link opens outside.
    Decision route(const std::string& url, bool linkActivated) const;
};
