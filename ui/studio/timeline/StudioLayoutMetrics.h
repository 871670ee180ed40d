#pragma once

// The sizes the studio screens are laid out with, in points.
struct StudioLayoutMetrics
{
    float initialZoom;
    float headersWidth;
    float stripWidth;
    float woodWidth;
    double trackHeight;
};

// For a tablet, else a phone, the one of 320 x 480 points with lower lanes.
StudioLayoutMetrics studioLayoutMetrics(bool tablet, bool smallPhoneScreen);
