#pragma once

#include "ui/studio/manager/StudioManager.h"

// What the strips and headers ask of the shared studio manager; nothing when there is none.
namespace StudioRequests
{
template <typename Act> void withStudio(Act&& act)
{
    if (auto* studio = StudioManager::shared()) act(*studio);
}

inline bool isRealTimeTrack(int audioTrack)
{
    auto* studio = StudioManager::shared();
    return studio != nullptr && studio->realTimeAudioTrack() == audioTrack;
}
} // namespace StudioRequests
