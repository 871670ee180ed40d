/*
 * Keeps the separator as a child placed again on each resize, so a subclass overriding resized
 * must call this one.
 */
#include "ui/studio/views/StudioTrack.h"

StudioTrack::StudioTrack(const QN::DAW::ProjectItem*)
{
    setSeparatorLineColor(separatorLineColor);
    addAndMakeVisible(lineView);
}

StudioTrack::~StudioTrack() = default;

void StudioTrack::setSeparatorLineColor(juce::Colour colour) { separatorLineColor = colour; }

void StudioTrack::resized() { lineView.setBounds(0, getHeight() - 1, getWidth(), 1); }
