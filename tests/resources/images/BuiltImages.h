#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

// The images and description files the build wrote into its resource folder.
inline juce::File builtResource(const std::string& name)
{
    return juce::File(VANTOR_RESOURCE_FOLDER).getChildFile(name);
}

// The image "Images/NAME@2x.png"; invalid when the file is missing.
inline juce::Image builtImage(const std::string& name)
{
    const juce::File file = builtResource("Images/" + name + "@2x.png");
    return file.existsAsFile() ? juce::ImageFileFormat::loadFrom(file) : juce::Image();
}
