#pragma once

#include "daw/ProjectItem.h"

// An audio clip's position fields as a resize found them, in samples.
struct ClipParametersMemento
{
    float playStartSample = 0.0f;
    float playEndSample = 0.0f;
    float waveStartSample = 0.0f;
    float waveEndSample = 0.0f;
    float fadeInSample = 0.0f;
    float fadeOutSample = 0.0f;

    void store(const QN::DAW::ProjectItem& clip);
};
