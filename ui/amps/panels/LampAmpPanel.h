#pragma once

#include "ui/amps/panels/AmpLamp.h"
#include "ui/amps/panels/FollowingAmpPanel.h"

// What a pilot lamp of an amp panel follows: its bypass parameter, how it shows the amp running, its
// pictures and, for a phone layout that shows one channel's knobs at a time, the channel parameter (-1:
// none).
struct LampRow
{
    enum class Shows
    {
        // Lit while the bypass is 0, on every device.
        litWhileActive,
        // On the tablet hidden while the bypass is not 0; on the phone lit while it is 0.
        hiddenOnTabletLitOnPhone,
    };
    int bypass;
    Shows shows;
    const char* darkImage;
    const char* litImage;
    int phoneChannel = -1;
};

// A film-strip amp panel with a pilot lamp that follows the bypass, drawn after every refresh from the
// engine and every report of the bypass (or of the phone channel, whose knobs it shows: knob0 and knob1
// for the first channel, knob6 and knob7 for the second). Main thread only.
class LampAmpPanel final : public FollowingAmpPanel
{
public:
    LampAmpPanel(const FilmStripAmpRow& row, const LampRow& lamp);

    void loadView() override;

    AmpLamp* lamp = nullptr;

private:
    bool follows(int parameter) const override
    {
        return parameter == lampRow.bypass || parameter == lampRow.phoneChannel;
    }
    // The lamp, and on the phone the channel's knobs.
    void redraw(int parameter) override;

    const LampRow& lampRow;
};
