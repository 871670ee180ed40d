/*
 * Picks one of two fixed sets of sizes; the small-screen flag matters on a phone alone, where it
 * lowers the lanes from 65 to 58 points.
 */
#include "ui/studio/timeline/StudioLayoutMetrics.h"

StudioLayoutMetrics studioLayoutMetrics(bool tablet, bool smallPhoneScreen)
{
    if (tablet)
        return {.initialZoom = 11.0f,
                .headersWidth = 140.0f,
                .stripWidth = 226.0f,
                .woodWidth = 22.0f,
                .trackHeight = 70.0};
    return {.initialZoom = 8.0f,
            .headersWidth = 0.0f,
            .stripWidth = 80.0f,
            .woodWidth = 0.0f,
            .trackHeight = smallPhoneScreen ? 58.0 : 65.0};
}
