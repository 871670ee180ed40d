#include "ui/studio/screens/lanes/DrumClipView.h"

#include "daw/studio/DrumIdentifiers.h"

namespace
{
const juce::Colour body{0xff5a1010};
const juce::Colour outline{0xffb83a3a};
const juce::Colour selectedOutline{0xffffd040};
} // namespace

std::shared_ptr<DrumClipView> DrumClipView::make(const QN::DAW::ProjectItem& clip)
{
    auto view = std::make_shared<DrumClipView>();
    view->bind(clip);
    return view;
}

void DrumClipView::hideLabels(bool hide)
{
    hidden = hide;
    repaint();
}

void DrumClipView::paint(juce::Graphics& g)
{
    const bool selected = isClipSelected();
    g.fillAll(body.withAlpha(selected ? 0.9f : 0.7f));
    g.setColour(selected ? selectedOutline : outline);
    g.drawRect(getLocalBounds(), selected ? 2 : 1);
    if (hidden) return;
    juce::StringArray lines{item().getProperty(DrumIDs::drumSampleName).toString()};
    for (const auto* key : {&DrumIDs::drumPrefillSampleName, &DrumIDs::drumPostfillSampleName, &DrumIDs::drumCymbalSampleName})
        if (item().hasProperty(*key)) lines.add(item().getProperty(*key).toString());
    g.setColour(juce::Colours::white);
    g.setFont(11.0f);
    g.drawMultiLineText(lines.joinIntoString("\n"), 4, 14, getWidth() - 8);
}

void DrumClipView::itemPropertyChanged(const juce::Identifier&)
{
    juce::Component::SafePointer<DrumClipView> self(this);
    juce::MessageManager::callAsync([self] { if (self != nullptr) self->repaint(); });
}

void DrumClipView::handleDrag(LaneDrag::Phase phase, const juce::MouseEvent& event)
{
    if (onDrag && getParentComponent() != nullptr)
        onDrag(phase, getParentComponent()->getLocalPoint(this, event.getEventRelativeTo(this).position));
}
