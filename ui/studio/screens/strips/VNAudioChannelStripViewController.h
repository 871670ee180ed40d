#pragma once

#include "ui/studio/screens/lanes/FilledView.h"
#include "ui/studio/screens/strips/AudioChannelStrip.h"
#include "ui/studio/screens/strips/PreviewBox.h"

// The audio strip the studio shows: on the tablet it adds the pictures of the rest of the track's rig
// (amplifier, cabinet, two post effects) and the master effects of the mix, as a chain of framed boxes. A tap
// on the amplifier, cabinet, post-effect or master box makes the track the real-time track, then asks for
// that rig screen or the mixer's master page. The acoustic edition has no cabinet box: the boxes below it
// close the gap. On the phone it is the plain audio strip. Main thread only.
class VNAudioChannelStripViewController final : public AudioChannelStrip
{
public:
    // Whether the strips are made for the acoustic edition (the application core's edition); not by default.
    static void setAcousticEdition(bool on);
    static bool isAcousticEdition();

    VNAudioChannelStripViewController(int audioTrack, Idiom idiom, bool smallPhoneScreen = false,
                                      bool acousticEdition = isAcousticEdition());

    void updateChainPreview() override;

    void ampPreviewPressed();
    void cabPreviewPressed();
    void postFxPreviewPressed();

    juce::ImageComponent ampPreview, cabPreview, postFx1Preview, postFx2Preview;
    PreviewBox mainPreviewContainer{"RIG"}, cabPreviewContainer{"CAB"}, postFxPreviewContainer{"POST FX"},
        masterFxPreviewContainer{"MASTER FX"};
    FilledView cabLine{juce::Colour(0xff5a5c60)}, masterLine{juce::Colour(0xff5a5c60)};

protected:
    int chainHeight() const override { return 180; }
    void layoutChain(juce::Rectangle<int> area) override;

private:
    void openFromStrip(Platform::NotificationName name);

    const bool acoustic;
};
