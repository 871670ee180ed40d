#include "daw/audio/OpenAudioFile.h"

#include "platform/ReplacementFile.h"

namespace QN::DAW::Audio
{

std::unique_ptr<juce::AudioFormatReader> openAudioFile(const juce::File& file)
{
    if (!file.existsAsFile()) return nullptr;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    return std::unique_ptr<juce::AudioFormatReader>(formats.createReaderFor(file));
}

bool replaceWithBytes(const juce::File& file, const juce::MemoryBlock& bytes)
{
    return Platform::replaceFileContents(file.getFullPathName().toStdString(), bytes.getData(),
                                         bytes.getSize());
}

} // namespace QN::DAW::Audio
