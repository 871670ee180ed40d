#pragma once

#include "tests/platform/TestFolder.h"
#include "tests/ui/main/controls/MatrixFilm.h"
#include "ui/kit/ImageStore.h"

// A test folder whose "Images" folder the shared image store reads, for as long as the test runs.
class FilmImagesFixture : public TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        images = juce::File(path("Images"));
        images.createDirectory();
        previousFolder = ImageStore::shared().folder();
        ImageStore::shared().setFolder(images);
    }
    void TearDown() override
    {
        ImageStore::shared().setFolder(previousFolder);
        TestFolder::TearDown();
    }

    // Writes the image as the store's file of `name` at its scale.
    void writeImage(const std::string& name, const NamedImage& image) const
    {
        const juce::File file = images.getChildFile(name + (image.scale == 2.0f ? "@2x.png" : ".png"));
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image.image, out));
    }

    juce::File images, previousFolder;
};
