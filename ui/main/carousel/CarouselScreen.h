#pragma once

#include "app/core/AppManager.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/main/carousel/VNCarousel.h"
#include "ui/main/carousel/VNCarouselContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The model carousel of one rig section on its own, as the window and the screenshots show it: a carousel of
// the section's description file, framed with its shadows, as wide as the idiom's reference frame and at most
// as high. It shows the section's model, follows the core's model changes of the section, offers only the
// models the catalogue has built, and loads a chosen model through the core. Main thread only.
class CarouselScreen : public juce::Component, private VNCarouselSource, private VNCarouselDelegate
{
public:
    // How much smaller than the front cover its neighbours are drawn.
    static constexpr double sideCoverReduction = 0.2;

    CarouselScreen(AppManager& app, Section section, Idiom idiom);

    VNCarousel& carousel() { return picker; }
    VNCarouselContainer& container() { return frame; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    int modelIndexInSection(int section) override;
    bool isModelEnabled(int model, int section) override;
    void carouselModelSelected(int model, int section) override;
    void modelChanged(const Platform::Notification& notification);

    AppManager& core;
    Section rigSection;
    VNCarouselContainer frame;
    VNCarousel picker;
    Platform::ScopedObservers observers;
};
