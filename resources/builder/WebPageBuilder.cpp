// Writes the song transfer page's resources into a resource folder: its head and bottom HTML, the header
// and loader images and the page icon.
//   vantor_web_page_builder RESOURCE_FOLDER [STAMP]
#include "platform/base/ReplacementFile.h"
#include "resources/web/GifWriter.h"
#include "resources/web/WebPageImages.h"
#include "resources/web/WebPageTexts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace
{
// Both helpers below end here, and a failure is thrown, so `main` can list its files without
// checking each one.
void write(const std::string& path, const void* data, size_t size)
{
    if (!Platform::replaceFileContents(path, data, size)) throw std::runtime_error("cannot write " + path);
}

void writeText(const std::string& path, const std::string& text)
{
    write(path, text.data(), text.size());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    write(path, bytes.data(), bytes.size());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fputs("usage: vantor_web_page_builder RESOURCE_FOLDER [STAMP]\n", stderr);
        return 2;
    }
    try
    {
        // Must outlive the drawing of the header, loader and icon, so it is created before them in
        // the same block.
        const juce::ScopedJuceInitialiser_GUI gui; // the font list
        const std::string folder = argv[1];
        writeText(folder + "/indexHead.html", Resources::indexHeadHtml());
        writeText(folder + "/indexBottom.html", Resources::indexBottomHtml());
        // The header is a still picture, passed to the same GIF encoder as the loader in a list of
        // one frame.
        writeBytes(folder + "/header.gif", Resources::gifBytes({Resources::headerImage()}, 0));
        writeBytes(folder + "/loader.gif", Resources::gifBytes(Resources::loaderFrames(), 10));
        writeBytes(folder + "/favicon.ico", Resources::icoBytes(Resources::iconImage()));
        // The stamp goes through the same writer as the pages, so a failure is reported in the
        // same way. It is last, so an earlier failure leaves it untouched.
        if (argc == 3) writeText(argv[2], "written\n");
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "vantor_web_page_builder: %s\n", e.what());
        return 1;
    }
    return 0;
}
