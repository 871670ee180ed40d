#pragma once

#include "menu/songs/PreviewPlayer.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

// A preview played on the machine's default output device, apart from the rig's audio: the preview is
// downloaded whole on a thread of its own, then decoded (the formats JUCE reads here: WAV, AIFF, FLAC,
// Ogg Vorbis, MP3) and played once. A preview that does not download or decode plays nothing.
class DevicePreviewPlayer final : public PreviewPlayer
{
public:
    static constexpr int timeoutMs = 60'000;

    explicit DevicePreviewPlayer(juce::URL preview);
    ~DevicePreviewPlayer() override;

    void prepareToPlayAndPlay() override;
    void stop() override;

private:
    void play(const juce::MemoryBlock& bytes);

    juce::URL preview;
    std::shared_ptr<std::atomic<bool>> downloading;
    std::unique_ptr<juce::AudioDeviceManager> device;
    std::unique_ptr<juce::AudioFormatReaderSource> source;
    juce::AudioTransportSource transport;
    juce::AudioSourcePlayer output;
};
