/*
 * Fetches a preview into memory, decodes it and plays it through a chain of its own: reader
 * source, transport, source player, device. A set `downloading` pointer marks a running download
 * and a set `device` a built chain; either one makes a further start request do nothing.
 */
#include "menu/songs/DevicePreviewPlayer.h"

#include "ui/kit/UrlDownload.h"

DevicePreviewPlayer::DevicePreviewPlayer(juce::URL address) : preview(std::move(address)) {}

DevicePreviewPlayer::~DevicePreviewPlayer()
{
    stop();
}

void DevicePreviewPlayer::prepareToPlayAndPlay()
{
    // A preview that has played to its end still holds its device, so it plays again only after
    // `stop`.
    if (downloading != nullptr || device != nullptr) return;
    downloading = std::make_shared<std::atomic<bool>>(true);
    downloadOnThread(preview, timeoutMs, downloading,
                     [this](bool ok, int status, const juce::MemoryBlock& bytes)
                     {
                         downloading.reset();
                         if (isGoodAnswer(ok, status)) play(bytes);
                     });
}

void DevicePreviewPlayer::play(const juce::MemoryBlock& bytes)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(
        formats.createReaderFor(std::make_unique<juce::MemoryInputStream>(bytes, true)));
    if (reader == nullptr) return;
    const double rate = reader->sampleRate;
    // The rate was read first because `release` hands the reader to the source, which deletes it.
    source = std::make_unique<juce::AudioFormatReaderSource>(reader.release(), true);
    device = std::make_unique<juce::AudioDeviceManager>();
    if (device->initialiseWithDefaultDevices(0, 2).isNotEmpty())
    {
        device.reset();
        source.reset();
        return;
    }
    transport.setSource(source.get(), 0, nullptr, rate);
    output.setSource(&transport);
    device->addAudioCallback(&output);
    transport.start();
}

void DevicePreviewPlayer::stop()
{
    if (downloading != nullptr) *downloading = false;
    downloading.reset();
    if (device == nullptr) return;
    // Taken apart from the device end: once the callback is gone nothing pulls from the transport,
    // and the source goes last because the transport holds only a raw pointer to it.
    transport.stop();
    device->removeAudioCallback(&output);
    output.setSource(nullptr);
    transport.setSource(nullptr);
    device.reset();
    source.reset();
}
