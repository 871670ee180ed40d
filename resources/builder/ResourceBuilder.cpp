// Synthesises every resource the manifest lists and writes them into one resource pack; optionally also a
// seed corpus for the pack and WAV reader fuzz targets.
//   vantor_resource_builder MANIFEST PACK [--corpus DIR]
#include "dsp/blocks/impulse/IrWavWriter.h"
#include "dsp/blocks/pack/PakWriter.h"
#include "resources/synth/ResourceSet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{
namespace fs = std::filesystem;
using QN::ZRB::TK::IrWavFormat;

// Binary mode keeps the bytes as they are on every platform. An empty file gives an empty string:
// the stream insertion then sets its fail flag, but `str` still works.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes in place, so a caller that must not leave a partial file has to write elsewhere and
// rename. The flush pushes buffered bytes out before the check; a failed open or write also shows
// up there, because the stream stays failed.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Encodes one channel. The default, float32, is what the pack entries use; the corpus passes other
// formats.
std::string wavOf(const Resources::BuiltResource& r, IrWavFormat format = IrWavFormat::float32)
{
    return QN::ZRB::TK::encodeIrWav({r.samples}, r.sampleRate, format);
}

// Short cuts of a few resources in every sample format the reader takes, and a small pack of them.
void writeCorpus(const std::vector<Resources::BuiltResource>& resources, const fs::path& dir)
{
    fs::create_directories(dir / "wav");
    fs::create_directories(dir / "pak");
    const IrWavFormat formats[] = {IrWavFormat::pcm16, IrWavFormat::pcm24, IrWavFormat::pcm32,
                                   IrWavFormat::float32, IrWavFormat::float32Extensible};
    QN::VNK::Pak::PakWriter pack;
    // Spreads the picks over the list: 12 resources give a step of 2 and six seeds, from indices 0
    // to 10. With fewer than five the division gives 0, and the lower bound of 1 keeps the loop
    // advancing.
    const std::size_t step = std::max<std::size_t>(1, resources.size() / 5);
    int n = 0;
    for (std::size_t i = 0; i < resources.size(); i += step, ++n)
    {
        Resources::BuiltResource cut = resources[i];
        // The minimum only shortens; a resource under 48 samples keeps its length instead of being
        // padded with zeros.
        cut.samples.resize(std::min<std::size_t>(cut.samples.size(), 48));
        // The 5 is the length of `formats`, so the sixth seed starts again at pcm16.
        const std::string wav = wavOf(cut, formats[n % 5]);
        writeFile(dir / "wav" / ("seed" + std::to_string(n) + ".wav"), wav);
        pack.add(cut.name, wav);
    }
    const auto& first = resources.front();
    std::vector<float> left(first.samples.begin(), first.samples.begin() + 32);
    writeFile(dir / "wav" / "stereo.wav",
              QN::ZRB::TK::encodeIrWav({left, left}, first.sampleRate, IrWavFormat::pcm24));
    writeFile(dir / "pak" / "small.pak", pack.encode());
}

int build(const std::string& manifestPath, const fs::path& packPath, const std::string& corpus)
{
    const auto resources = Resources::buildResources(Resources::parseManifest(readFile(manifestPath)));
    QN::VNK::Pak::PakWriter pack;
    for (const auto& r : resources)
        pack.add(r.name, wavOf(r));
    const std::string bytes = pack.encode();
    // Written aside and renamed, so a failed build never leaves a partial pack behind.
    const fs::path partial = packPath.string() + ".partial";
    writeFile(partial, bytes);
    // The partial file sits beside the pack, so the rename stays within one folder and replaces an
    // earlier pack.
    fs::rename(partial, packPath);
    // Comes after the rename, so when the corpus fails the program exits with 1 but the new pack
    // is already in place.
    if (!corpus.empty()) writeCorpus(resources, corpus);
    std::printf("resource pack %s: %zu entries, %zu bytes\n", packPath.string().c_str(), resources.size(),
                bytes.size());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Five arguments with any other third word fall through to the usage text.
    const bool withCorpus = argc == 5 && std::string(argv[3]) == "--corpus";
    if (argc != 3 && !withCorpus)
    {
        std::fputs("usage: vantor_resource_builder MANIFEST PACK [--corpus DIR]\n", stderr);
        return 2;
    }
    try
    {
        return build(argv[1], argv[2], withCorpus ? argv[4] : "");
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "vantor_resource_builder: %s\n", e.what());
        return 1;
    }
}
