#pragma once

#include "daw/ProjectItem.h"

class StudioManager;

// What a lane does when it marks one of its clips selected: the clip becomes the project's selected clip,
// the timeline stops following the play head, and the lane becomes the selected one
// ("trackSelectedChangedNotification" with its index, then "updateChannelStripNotification").
void markSelected(StudioManager& manager, const QN::DAW::ProjectItem& clip, int lane);
