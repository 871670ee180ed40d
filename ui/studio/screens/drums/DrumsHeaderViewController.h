#pragma once

#include "ui/kit/UXSwitch.h"
#include "ui/studio/screens/lanes/StudioHeaderView.h"
#include "ui/studio/screens/strips/MainQueueItemDelegate.h"

#include <memory>

// The header of the drum track in the arrangement: a mute and a solo switch bound to the drum track node's
// item ("muteButton", "soloButton", written without undo; solo also asks the studio to recompute which
// tracks solo silences). The switches follow every change of the item, wherever it was made. Touches that
// end on the header go no further. Main thread only.
class DrumsHeaderViewController final : public StudioHeaderView
{
public:
    explicit DrumsHeaderViewController(const QN::DAW::ProjectItem& track);

    void updateButtons();
    void muteButtonPressed();
    void soloButtonPressed();

    UXSwitch muteButton, soloButton;

    void mouseUp(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::shared_ptr<MainQueueItemDelegate> delegate;
};
