#pragma once

#include "ui/kit/SectionButton.h"
#include "ui/stomps/StompViewController.h"

// The screen of the two post-effect sections: the pedalboard on sections 6 and 7 with the post effects'
// carousel; on the tablet its two panels stand in the middle quarters and a stomps tab at the left edge asks
// the main screen to switch back to the pedalboard. Main thread only.
class PostFXViewController final : public StompViewController
{
public:
    PostFXViewController(AppManager& core, const StompViewControllerDataSource& dataSource, Idiom idiom);

    // Closes the tooltips and asks the main screen to switch the post-effect section.
    void stompsPressed();
    SectionButton& stompsButton() { return stomps; }

    void resized() override;

private:
    SectionButton stomps{"PostFxStompsButton", 0};
};
