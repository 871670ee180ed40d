#include "daw/audio/OpenAudioFile.h"

#include "platform/base/ReplacementFile.h"

#include <algorithm>
#include <filesystem>

namespace QN::DAW::Audio
{

namespace
{
// Whether the reader decodes samples stored as they are, so that the file's size bounds its frames.
bool storesPlainSamples(const juce::AudioFormatReader& reader)
{
    return reader.getFormatName() == juce::WavAudioFormat().getFormatName() ||
           reader.getFormatName() == juce::AiffAudioFormat().getFormatName();
}
} // namespace

std::unique_ptr<juce::AudioFormatReader> openAudioFile(const juce::File& file)
{
    // Only a regular file: a pipe or a device may never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.getFullPathName().toStdString(), error)) return nullptr;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    // A header may claim more frames than the file holds; the frames its bytes can hold are read.
    const auto frameBytes = reader ? juce::int64(reader->numChannels) * juce::int64(reader->bitsPerSample / 8) : 0;
    if (reader && storesPlainSamples(*reader) && frameBytes > 0)
        reader->lengthInSamples = std::min(reader->lengthInSamples, file.getSize() / frameBytes);
    return reader;
}

bool replaceWithBytes(const juce::File& file, const juce::MemoryBlock& bytes)
{
    return Platform::replaceFileContents(file.getFullPathName().toStdString(), bytes.getData(),
                                         bytes.getSize());
}

} // namespace QN::DAW::Audio
