// Draws our images into a resource folder's "Images" and writes the carousels' description files beside
// them.
//   vantor_image_builder RESOURCE_FOLDER [STAMP]
#include "platform/base/ReplacementFile.h"
#include "resources/images/AmpPanelImages.h"
#include "resources/images/AmpScreenImages.h"
#include "resources/images/ArtistBrowserImages.h"
#include "resources/images/BodyAmpPanelImages.h"
#include "resources/images/BottomBarImages.h"
#include "resources/images/CabinetScreenImages.h"
#include "resources/images/CarouselImages.h"
#include "resources/images/ControlImages.h"
#include "resources/images/DrumScreenImages.h"
#include "resources/images/TunerScreenImages.h"
#include "resources/images/FeedKillImages.h"
#include "resources/images/ImageWriter.h"
#include "resources/images/LiveImages.h"
#include "resources/images/LooperScreenImages.h"
#include "resources/images/MainScreenImages.h"
#include "resources/images/MixerScreenImages.h"
#include "resources/images/MovingAmpPanelImages.h"
#include "resources/images/PedalPanelImages.h"
#include "resources/images/PedalboardImages.h"
#include "resources/images/PresetsScreenImages.h"
#include "resources/images/SelectorPanelImages.h"
#include "resources/images/SongPlayerImages.h"
#include "resources/images/StompPanelImages.h"
#include "resources/images/StripImages.h"
#include "resources/images/StudioLaneImages.h"
#include "resources/images/StudioScreenImages.h"
#include "resources/images/TempoPanelImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace
{
// Stops at the first image that cannot be written by throwing to `main`. The images written before
// it stay in the folder.
void writeImages(const std::vector<Resources::ImageRecipe>& recipes, const std::string& folder)
{
    for (const Resources::ImageRecipe& recipe : recipes)
        if (!Resources::writeImage(recipe, folder))
            throw std::runtime_error("cannot write the image " + recipe.name);
}

// The file goes into the resource folder itself, one level above the images, and takes its name
// from the description. The text is built in full before the file is replaced.
void writeDescription(const Resources::CarouselDescription& description, const std::string& folder)
{
    const std::string text = Resources::descriptionJson(description);
    const std::string path = folder + "/" + description.file + ".json";
    if (!Platform::replaceFileContents(path, text.data(), text.size()))
        throw std::runtime_error("cannot write " + path);
}
} // namespace

int main(int argc, char** argv)
{
    // The program name counts as an argument, so 2 means a folder alone and 3 a folder with a
    // stamp. Wrong usage exits with 2, a failed build with 1.
    if (argc != 2 && argc != 3)
    {
        std::fputs("usage: vantor_image_builder RESOURCE_FOLDER [STAMP]\n", stderr);
        return 2;
    }
    try
    {
        // Must stay alive while the recipes below are painted, so it is declared before them in
        // the same block and destroyed after them.
        const juce::ScopedJuceInitialiser_GUI gui; // the font list
        const std::string folder = argv[1];
        const std::string images = folder + "/Images";
        // Succeeds when the folder is already there, so the builder can be run again over an
        // existing resource folder.
        if (!juce::File(images).createDirectory()) throw std::runtime_error("cannot make " + images);
        // Fetched once and used twice: for the carousel images here and for the description files
        // at the end. Both therefore come from the same list.
        const auto descriptions = Resources::carouselDescriptions();
        // Each list is a temporary that is freed once its images are written, so the recipes of
        // one group at a time are held in memory. A new group of images needs its own line here,
        // or its recipes are not drawn.
        writeImages(Resources::controlImages(), images);
        writeImages(Resources::bodyAmpPanelImages(), images);
        writeImages(Resources::bottomBarImages(), images);
        writeImages(Resources::ampPanelImages(), images);
        writeImages(Resources::carouselImages(descriptions), images);
        writeImages(Resources::liveImages(), images);
        writeImages(Resources::mainScreenImages(), images);
        writeImages(Resources::feedKillImages(), images);
        writeImages(Resources::pedalboardImages(), images);
        writeImages(Resources::ampScreenImages(), images);
        writeImages(Resources::cabinetScreenImages(), images);
        writeImages(Resources::pedalPanelImages(), images);
        writeImages(Resources::selectorPanelImages(), images);
        writeImages(Resources::stompPanelImages(), images);
        writeImages(Resources::studioScreenImages(), images);
        writeImages(Resources::tempoPanelImages(), images);
        writeImages(Resources::movingAmpPanelImages(), images);
        writeImages(Resources::studioLaneImages(), images);
        writeImages(Resources::mixerScreenImages(), images);
        writeImages(Resources::stripImages(), images);
        writeImages(Resources::drumScreenImages(), images);
        writeImages(Resources::tunerScreenImages(), images);
        writeImages(Resources::presetsScreenImages(), images);
        writeImages(Resources::artistBrowserImages(), images);
        writeImages(Resources::looperScreenImages(), images);
        writeImages(Resources::songPlayerImages(), images);
        // Runs after all the images, so a run that fails on an image leaves the description files
        // as they were.
        for (const Resources::CarouselDescription& description : descriptions)
            writeDescription(description, folder);
        // The stamp is touched only when everything else has been written. Opening it creates or
        // empties it, and nothing is put into it.
        if (argc == 3 && !std::ofstream(argv[2]).good()) throw std::runtime_error("cannot write the stamp");
        return 0;
    }
    catch (const std::exception& e)
    {
        // Failures thrown by the helpers above arrive here with the image name or path in their
        // message, so this is the one place that prints them.
        std::fprintf(stderr, "vantor_image_builder: %s\n", e.what());
        return 1;
    }
}
