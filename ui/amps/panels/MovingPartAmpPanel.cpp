/*
 * Holds a list of views with their frames in reference points and lays them out again whenever the
 * panel's size or one of the frames changes. Adding, keeping and moving a view all end in
 * resized(), which alone turns the stored frames into bounds. A second list pairs control tags
 * with companion parameters; the hold and automation handlers consult it beside the base's own
 * handling.
 */
#include "ui/amps/panels/MovingPartAmpPanel.h"

#include "controllers/Controllers.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXButton.h"
#include "ui/main/controls/UXKnob.h"

#include <algorithm>

juce::ImageComponent& MovingPartAmpPanel::addPicture(const std::string& image, juce::Rectangle<float> frame,
                                                     Layer layer)
{
    auto& picture = own(std::make_unique<juce::ImageComponent>());
    picture.setImage(ImageStore::shared().imageNamed(image).image, juce::RectanglePlacement::stretchToFit);
    picture.setInterceptsMouseClicks(false, false);
    // The body is the panel's first child; a picture on it goes right above it.
    addAndMakeVisible(picture, layer == Layer::body ? 1 : -1);
    keepAt(picture, frame);
    return picture;
}

// The result points into the vector, so it is good only until the next view is added to the list.
MovingPartAmpPanel::Kept* MovingPartAmpPanel::keptOf(const juce::Component& view)
{
    const auto found = std::ranges::find(kept, &view, &Kept::view);
    return found == kept.end() ? nullptr : &*found;
}

// A kept view answers with its stored frame, free of the rounding in its bounds. Another view's
// bounds are scaled back: x 100 on a 512-point-wide panel gives 200. A panel with no width yet
// uses scale 1, which avoids dividing by zero.
juce::Rectangle<float> MovingPartAmpPanel::referenceFrame(const juce::Component& view) const
{
    const auto found = std::ranges::find(kept, &view, &Kept::view);
    if (found != kept.end()) return found->frame;
    const float scale = getWidth() > 0 ? referenceWidth / float(getWidth()) : 1.0f;
    return view.getBounds().toFloat() * scale;
}

// The list holds plain pointers and entries are not taken out, so a kept view must live as long as
// the panel is laid out.
void MovingPartAmpPanel::keepAt(juce::Component& view, juce::Rectangle<float> frame)
{
    if (Kept* found = keptOf(view))
        found->frame = frame;
    else
        kept.push_back({&view, frame});
    resized();
}

void MovingPartAmpPanel::moveX(juce::Component& view, float x)
{
    // A view not kept before becomes kept here, at the frame worked out from its present bounds.
    keepAt(view, referenceFrame(view).withX(x));
}

void MovingPartAmpPanel::moveY(juce::Component& view, float y)
{
    keepAt(view, referenceFrame(view).withY(y));
}

void MovingPartAmpPanel::resized()
{
    // The base lays out first, so that for a kept view the stored frame has the last word.
    FilmStripAmpPanel::resized();
    // Heights scale by the width too: at 512 points wide, a frame of 100, 50, 200, 80 becomes 50,
    // 25, 100, 40.
    const float scale = float(getWidth()) / referenceWidth;
    for (const Kept& k : kept)
        k.view->setBounds((k.frame * scale).toNearestInt());
}

void MovingPartAmpPanel::learnsCompanion(int tag, int companion)
{
    companions.emplace_back(tag, companion);
}

int MovingPartAmpPanel::companionOf(int tag) const
{
    const auto found = std::ranges::find(companions, tag, &std::pair<int, int>::first);
    return found == companions.end() ? -1 : found->second;
}

void MovingPartAmpPanel::onHoldTimeOut(UXButton& control)
{
    const int companion = companionOf(control.tag());
    // Companion -1 means the tag has none, and the base handles the hold as for any other control.
    if (companion < 0) return FilmStripAmpPanel::onHoldTimeOut(control);
    Controllers& midi = midiManager();
    // A hold during a running learn starts nothing new.
    if (!midi.midiLearnActive()) midi.midiLearnStartSection(::index(engineSection()), companion);
}

void MovingPartAmpPanel::onMidiGuiParameterAutomated(int parameter)
{
    FilmStripAmpPanel::onMidiGuiParameterAutomated(parameter);
    // Goes through all pairs without stopping at the first, since several controls may share a
    // companion.
    for (const auto& [tag, companion] : companions)
        if (companion == parameter)
            if (UXButton* control = controlWithTag(tag)) tint(*control, companion);
}
