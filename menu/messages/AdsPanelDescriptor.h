#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the router answers to a panel request: a JSON object with "TYPE", "HEIGHT" (banners only), "URL" of
// the page to show, or "ERROR" when there is no panel.
struct AdsPanelDescriptor
{
    enum Type
    {
        standard = 0,
        smartBanner = 1,
        inYourFace = 2,
        hidden = 3,
        other = 4, // any other or no "TYPE": a full-size panel, as standard
    };
    static constexpr double defaultBannerHeight = 70.0;

    Type type = other;
    double bannerHeight = defaultBannerHeight;
    std::string url;
};

// None for text that is not a JSON object, an object with "ERROR" or one without a "URL" text.
std::optional<AdsPanelDescriptor> parsePanelDescriptor(const std::vector<uint8_t>& bytes);
