// The drum screen building the sequence: the pattern buttons' touches and drags, the preview switch and the
// random sequence.
#include "ui/studio/screens/drums/DrumsViewController.h"

#include "daw/studio/DrumsTrackNode.h"
#include "drums/DrumCatalogue.h"
#include "drums/DrumRests.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/studio/screens/lanes/StudioDrumsTrack.h"

#include <random>

namespace
{
const juce::String dragHint = "Drag the pattern to the sequence";
} // namespace

// The preview plays through the drum track's node; without it nothing sounds.
void DrumsViewController::loadPreviewFileName(const juce::String& name)
{
    if (drumsNode() == nullptr) return;
    previewEngine.loadPreview(name);
}

void DrumsViewController::enablePatternButtons(bool on)
{
    for (auto& sector : circleArray)
        sector->setEnabled(on);
}

void DrumsViewController::switchPatternButtonsOff()
{
    for (auto& sector : circleArray)
        sector->setStatus(false);
}

float DrumsViewController::lengthInBeatsForArcButton(DrumsArcButton& sector)
{
    return float(StudioDrumsTrack::getLengthOfMidiFile(getFileNameForButton(sector)));
}

bool DrumsViewController::onArcButtonCanDrag(DrumsArcButton& sector) { return lengthInBeatsForArcButton(sector) != 0.0f; }

// While one pattern is touched no other can be; in preview mode the buttons are a radio group whose lit
// member can be switched off again.
void DrumsViewController::onArcButtonTouchDown(DrumsArcButton& sector)
{
    if (lane == nullptr) return;
    enablePatternButtons(false);
    sector.setEnabled(true);
    const bool on = isPreviewMode() ? !sector.getStatus() : true;
    if (isPreviewMode()) switchPatternButtonsOff();
    sector.setStatus(on);
    if (!on)
    {
        loadPreviewFileName({});
        setSnareLabelsText({});
        setSnareMessageLabelText({});
        return;
    }
    const auto name = getFileNameForButton(sector);
    loadPreviewFileName(name);
    setSnareLabelsText(isPreviewMode() ? name : juce::String());
    setSnareMessageLabelText(isPreviewMode() ? juce::String() : dragHint);
}

void DrumsViewController::onArcButtonTouchUp(DrumsArcButton& sector)
{
    if (!isPreviewMode())
    {
        sector.setStatus(false);
        setSnareMessageLabelText({});
    }
    enablePatternButtons(true);
}

// A touch the system takes away ends like a release, so that no button stays locked.
void DrumsViewController::onArcButtonTouchCancel(DrumsArcButton& sector) { onArcButtonTouchUp(sector); }

// Docked over the studio's arrangement, drags build the arrangement's drum lane; else the screen's own.
StudioDrumsTrack* DrumsViewController::dragTarget() const
{
    if (docked) return dynamic_cast<StudioDrumsTrack*>(studio.getStudioDrumsTrack());
    return lane.get();
}

void DrumsViewController::onArcButtonDragStart(DrumsArcButton& sector, juce::Point<float>)
{
    if (auto* target = dragTarget()) target->beginAddTransaction(getFileNameForButton(sector));
    if (isPreviewMode())
    {
        loadPreviewFileName({});
        setSnareLabelsText({});
        sector.setStatus(true);
    }
    setSnareMessageLabelText(dragHint);
    dragging = true;
}

void DrumsViewController::onArcButtonDragMove(DrumsArcButton& sector, juce::Point<float> at)
{
    if (auto* target = dragTarget())
    {
        const auto inLane = target->getLocalPoint(sector.getTopLevelComponent(), at);
        target->updateAddTransaction({inLane.x, inLane.y});
    }
    dragging = true;
}

void DrumsViewController::onArcButtonDragEnd(DrumsArcButton& sector, juce::Point<float>)
{
    if (auto* target = dragTarget()) target->endAddTransaction();
    sector.setStatus(false);
    setSnareMessageLabelText({});
    if (isPreviewMode()) loadPreviewFileName({});
    enablePatternButtons(true);
    dragging = false;
}

void DrumsViewController::previewPressed()
{
    const bool on = !previewButton.getToggleState();
    previewButton.setToggleState(on, juce::dontSendNotification);
    if (drumsNode() != nullptr)
    {
        previewEngine.setPreviewEnabled(on);
        previewEngine.loadPreview({});
    }
    switchPatternButtonsOff();
}

void DrumsViewController::randomizePressed()
{
    juce::Component::SafePointer<DrumsViewController> self(this);
    QNUEAlertController::presentAlertControllerWithTitle(
        "Randomize sequence", "Would you like to create a random sequence?",
        {QNUEAlertAction::actionWithTitle("Cancel", 1), QNUEAlertAction::actionWithTitle("Ok", 0, [self] {
             if (self == nullptr) return;
             self->setSnareLabelsText({});
             self->setSnareMessageLabelText({});
             self->snareView.startAnimation();
             self->doRandomize();
         })});
}

// A song's worth of roles in the current style, each with a groove of its own (always the first for rests).
void DrumsViewController::doRandomize()
{
    static constexpr int songRoles[] = {0, 1, 5, 3, 5, 2, 6, 4, 7};
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> groove(0, DrumCatalogue::grooveCount - 1);
    juce::StringArray names;
    for (const int role : songRoles)
        names.add(fileNameForStyle(currentStyle, isRestsStyle() ? 0 : groove(random), role));
    if (lane != nullptr) lane->performAddRandomClipsTransaction(names);
}
