#pragma once

#include "ui/studio/manager/ProjectClass.h"

#include <cstdint>
#include <string>
#include <vector>

// What the studio manager keeps of its own, as screens read it; only the manager's operations change it.
struct StudioManagerState
{
    static constexpr float initialProjectDuration = 360.0f;

    // The projects of the Documents folder, as the last refresh found them.
    std::vector<ProjectClass> projects;
    // The current project's folder and name; empty while no project is loaded.
    std::string workingDirectory;
    std::string projectName;
    // The timeline's length in seconds.
    float projectDuration = initialProjectDuration;
    // Where playing last started, in samples.
    int64_t positionAtPlay = 0;
    bool autoScrollDisabled = false;
    bool studioSectionVisible = false;
};
