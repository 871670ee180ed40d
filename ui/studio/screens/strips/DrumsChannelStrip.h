#pragma once

#include "ui/kit/Idiom.h"
#include "ui/studio/screens/strips/ChannelStrip.h"
#include "ui/studio/screens/strips/MixerStripControls.h"
#include "ui/studio/screens/strips/TrackNodeBinding.h"

#include <string>

// The channel strip of the studio's drum track: meter, volume, mute, solo, the two sends with their switch
// and the three-band EQ, bound to the project's one drum track node. Any change of the node's item redraws
// the whole strip. Main thread only.
class DrumsChannelStrip final : public ChannelStrip
{
public:
    explicit DrumsChannelStrip(Idiom idiom);

    void rebuildFromNode() { binding.rebuild(); }
    bool isBound() const { return binding.isBound(); }
    void updateGui() { controls.updateGui(); }
    void updateSends() { controls.updateSends(); }
    std::string displayValueForParameter(const juce::Identifier& property) const;
    void timerCallback() override { controls.timerCallback(); }
    void viewWillAppear() override;

    MixerStripControls controls;
    juce::Label titleLabel;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    const Idiom idiom;
    TrackNodeBinding binding;
};
