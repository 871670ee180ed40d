#include "ui/studio/screens/lanes/StudioTrack.h"

StudioTrack::StudioTrack()
{
    // Clicks off the clips fall through to the lanes' container.
    setInterceptsMouseClicks(false, true);
    addAndMakeVisible(lineView);
}

StudioTrack::~StudioTrack() = default;

void StudioTrack::bind(const QN::DAW::ProjectItem& track)
{
    itemWrapper = std::make_unique<ItemWrapper>(track, weak_from_this());
}

void StudioTrack::resized() { lineView.setBounds(0, getHeight() - 1, getWidth(), 1); }
