/*
 * Passes the application core's calls straight on to the shared multitrack engine and keeps no
 * state of its own. Setup, project and audio calls go to the engine; playback, tempo and position
 * go to the transport obtained from it. Both are fetched again on each call, so no pointer is held
 * between calls.
 */
#include "cli/DawStudioEngine.h"

#include "daw/Engine.h"
#include "daw/Transport.h"

namespace
{
QN::DAW::Engine& engine()
{
    return *QN::DAW::Engine::getInstance();
}

QN::DAW::Transport& transport()
{
    return *engine().getTransport();
}
} // namespace

void DawStudioEngine::setup()
{
    engine().setup();
}

void DawStudioEngine::prepare(double sampleRate, int blockSize, int inputCount, int outputCount)
{
    // The engine takes the sample rate last, after the block size and channel counts. Since int
    // and double convert implicitly, a swapped order would still compile.
    engine().prepare(blockSize, inputCount, outputCount, sampleRate);
}

bool DawStudioEngine::hasProject()
{
    return engine().getProject() != nullptr;
}

// `track` is the block's advance (-1: the block's length).
void DawStudioEngine::processBlock(float* const* inputs, int inputCount, float* const* outputs, int outputCount,
                                   int frames, int track)
{
    engine().processBlock(inputs, inputCount, outputs, outputCount, frames, track);
}

bool DawStudioEngine::isPlaying()
{
    return transport().isPlaying();
}

void DawStudioEngine::setBpm(float bpm)
{
    transport().setBpm(bpm);
}

bool DawStudioEngine::isFreezing()
{
    return transport().isFreezing();
}

int64_t DawStudioEngine::position()
{
    return transport().getSamplePosition();
}

int64_t DawStudioEngine::preRollElapsed()
{
    return transport().getPreRollElapsed();
}

bool DawStudioEngine::hasPreRollCountdown()
{
    return transport().isPreRolling();
}

double DawStudioEngine::preRollElapsedBeats()
{
    // The transport counts the pre-roll in samples, so its own conversion turns the count into
    // beats.
    return double(transport().samplesToBeats(double(transport().getPreRollElapsed())));
}

double DawStudioEngine::positionInBeats()
{
    return transport().getPositionInBeats();
}
