/*
 * Adds the rig's boxes and pictures to the base strip on a tablet and leaves a phone strip as the
 * base made it. One table ties each picture to its section and description file, and drives both
 * the adding and the refreshing of the pictures. The pictures let clicks through, so a tap lands
 * on the box behind them, which selects the track and posts a notification. The edition is fixed
 * when the strip is built and decides what is hidden and how far the lower boxes move up.
 */
#include "ui/studio/screens/strips/VNAudioChannelStripViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

namespace names = Platform::Notifications;

namespace
{
// The rig pictures past the stomps: the section and the carousel description file of each.
struct ChainPicture
{
    // A pointer to member, so that one constant table serves every strip; each use resolves it
    // against its own strip.
    juce::ImageComponent VNAudioChannelStripViewController::*view;
    int section;
    const char* descriptions;
};
// Both post effects share one description file and differ only by section, 6 and 7.
constexpr ChainPicture chainPictures[] = {
    {&VNAudioChannelStripViewController::ampPreview, 4, "AmpCarouselsDescriptions"},
    {&VNAudioChannelStripViewController::cabPreview, 5, "CabCarouselsDescriptions"},
    {&VNAudioChannelStripViewController::postFx1Preview, 6, "PostFxCarouselsDescriptions"},
    {&VNAudioChannelStripViewController::postFx2Preview, 7, "PostFxCarouselsDescriptions"},
};

bool& acousticFlag()
{
    static bool acoustic = false;
    return acoustic;
}

constexpr int mainBoxHeight = 64, lineHeight = 8, boxHeight = 36, masterHeight = 24;

} // namespace

// The constructor reads this flag through its default argument, so a change reaches strips built
// afterwards and not those that exist.
void VNAudioChannelStripViewController::setAcousticEdition(bool on)
{
    acousticFlag() = on;
}
bool VNAudioChannelStripViewController::isAcousticEdition()
{
    return acousticFlag();
}

VNAudioChannelStripViewController::VNAudioChannelStripViewController(int audioTrack, Idiom idiom,
                                                                     bool smallPhoneScreen,
                                                                     bool acousticEdition)
    : AudioChannelStrip(audioTrack, idiom, smallPhoneScreen), acoustic(acousticEdition)
{
    setComponentID("VNAudioChannelStripViewController");
    // On a phone nothing below runs, so the boxes have no parent and no tap handler.
    if (idiom != Idiom::tablet) return;
    for (juce::Component* box : std::initializer_list<juce::Component*>{
             &mainPreviewContainer, &cabPreviewContainer, &postFxPreviewContainer, &masterFxPreviewContainer,
             &cabLine, &masterLine})
    {
        addAndMakeVisible(box);
        // Keeps the boxes behind the children the base strip has already added, which they would
        // otherwise cover.
        box->toBack();
    }
    for (const auto& picture : chainPictures)
        addAndMakeVisible(this->*picture.view);
    // Without this a picture would take the tap meant for the box under it.
    for (auto* picture : {&ampPreview, &cabPreview, &postFx1Preview, &postFx2Preview, &stompPreviews[0],
                          &stompPreviews[1], &stompPreviews[2], &stompPreviews[3]})
        picture->setInterceptsMouseClicks(false, false);
    mainPreviewContainer.onTap = [this] { ampPreviewPressed(); };
    cabPreviewContainer.onTap = [this] { cabPreviewPressed(); };
    postFxPreviewContainer.onTap = [this] { postFxPreviewPressed(); };
    masterFxPreviewContainer.onTap = [this] { masterFxPreviewPressed(); };
    // These calls must follow addAndMakeVisible, which would show the cabinet parts again.
    cabLine.setVisible(!acoustic);
    cabPreviewContainer.setVisible(!acoustic);
    cabPreview.setVisible(!acoustic);
}

void VNAudioChannelStripViewController::updateChainPreview()
{
    AudioChannelStrip::updateChainPreview();
    if (idiom() != Idiom::tablet) return;
    for (const auto& picture : chainPictures)
        updatePreviewImage(this->*picture.view, picture.section, picture.descriptions);
}

void VNAudioChannelStripViewController::openFromStrip(Platform::NotificationName name)
{
    // The track is selected before the post, so that observers act on this strip's track.
    didPressTrackSelectionButton();
    Platform::NotificationCenter::shared().post(name);
}

void VNAudioChannelStripViewController::ampPreviewPressed()
{
    openFromStrip(names::Screens::displayAmpFromStrip);
}
void VNAudioChannelStripViewController::cabPreviewPressed()
{
    openFromStrip(names::Screens::displayCabFromStrip);
}
void VNAudioChannelStripViewController::postFxPreviewPressed()
{
    openFromStrip(names::Screens::displayPostFxFromStrip);
}

// The main box holds the four stomps and the amplifier; the cabinet, the post effects and the master box
// follow, joined by short lines. Without the cabinet the boxes below it sit higher by the height it and its
// line took, less the 6 points of overlap.
void VNAudioChannelStripViewController::layoutChain(juce::Rectangle<int> area)
{
    auto main = area.removeFromTop(mainBoxHeight);
    mainPreviewContainer.setBounds(main);
    auto pictures = main.reduced(4).withTrimmedTop(10);
    // The amplifier takes the right third and the base strip lays the stomps out in what is left:
    // of 90 points, 30 and 60.
    ampPreview.setBounds(pictures.removeFromRight(pictures.getWidth() / 3).reduced(2));
    AudioChannelStrip::layoutChain(pictures);
    const auto lineAt = [](juce::Rectangle<int> row)
    { return row.withSizeKeepingCentre(2, row.getHeight()); };
    cabLine.setBounds(lineAt(area.removeFromTop(lineHeight)));
    // Set even while the cabinet is hidden, since the shift below reads its height.
    cabPreviewContainer.setBounds(area.removeFromTop(boxHeight));
    cabPreview.setBounds(cabPreviewContainer.getBounds().reduced(4).withTrimmedTop(8));
    area.removeFromTop(lineHeight);
    auto post = area.removeFromTop(boxHeight);
    masterLine.setBounds(lineAt(area.removeFromTop(lineHeight)));
    auto master = area.removeFromTop(masterHeight);
    if (acoustic)
    {
        // With the full heights this is 36 + 8 - 6 = 38 points.
        const int d = cabPreviewContainer.getHeight() + cabLine.getHeight() - 6;
        post.translate(0, -d);
        master.translate(0, -d);
        masterLine.setBounds(masterLine.getBounds().translated(0, -d));
    }
    postFxPreviewContainer.setBounds(post);
    // Cut from the row after its shift, so that the pictures move with their box.
    auto posts = post.reduced(4).withTrimmedTop(8);
    postFx1Preview.setBounds(posts.removeFromLeft(posts.getWidth() / 2).reduced(2, 0));
    postFx2Preview.setBounds(posts.reduced(2, 0));
    masterFxPreviewContainer.setBounds(master);
}
