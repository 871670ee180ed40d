/*
 * Connects one carousel to the core for a single rig section. The carousel asks this class for the
 * section's model and for which models are enabled, and reports a chosen one, which is handed to
 * the core; a model change notification for the section makes the carousel select again. Settings
 * go into the carousel before its rows are built, and the rows come before the layout, which takes
 * its height from them.
 */
#include "ui/main/carousel/CarouselScreen.h"

#include "dsp/engine/ModelFactories.h"
#include "platform/base/Notifications.h"

#include <algorithm>

CarouselScreen::CarouselScreen(AppManager& app, Section section, Idiom idiom) : core(app), rigSection(section)
{
    picker.source = this;
    picker.delegate = this;
    picker.carouselWidth = referenceBounds(idiom).getWidth();
    picker.iconsDisplayRatio = sideCoverReduction;
    const AppManager::Size thumbnail = core.carouselThumbnailSizeForSection(section);
    picker.setThumbnailSize({float(thumbnail.width), float(thumbnail.height)});
    picker.configureFromJson(core.carouselConfigFileNameForSection(section));
    picker.rebuildViews();
    frame.setDisplaySideShadows(true);
    frame.setDisplayBottomShadow(true);
    frame.addAndMakeVisible(picker);
    addAndMakeVisible(frame);
    observers.observe(Platform::Notifications::Core::modelChanged, this, &CarouselScreen::modelChanged);
    setBounds(referenceBounds(idiom));
    // Comes after setBounds, since bringing the model's row into view needs the viewport's height.
    picker.setupForSection(index(section), false);
}

void CarouselScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void CarouselScreen::resized()
{
    // Rows beyond the screen's height are not shrunk but reached by scrolling.
    const int height = std::min(getHeight(), int(picker.getContentHeight()));
    frame.setBounds(getLocalBounds().withHeight(height));
    picker.setBounds(frame.getLocalBounds());
}

int CarouselScreen::modelIndexInSection(int section)
{
    return core.section(Section(section)).model().index;
}

// A model the catalogue has not built is offered, but disabled; the cabinet's choices are all built.
bool CarouselScreen::isModelEnabled(int model, int section)
{
    const Section where = Section(section);
    if (where == Section::amp) return Models::ampModelEntry(model).isBuilt();
    if (holdsEffect(where)) return Models::effectModelEntry(model).isBuilt();
    return true;
}

void CarouselScreen::carouselModelSelected(int model, int section)
{
    core.carouselModelSelected(model, Section(section));
}

void CarouselScreen::modelChanged(const Platform::Notification& notification)
{
    if (notification.userInfo.get(Platform::Notifications::Engine::sectionIndex) == int64_t(index(rigSection)))
        picker.setupForSection(index(rigSection), true);
}
