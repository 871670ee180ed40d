#pragma once

#include "dsp/engine/PresetImage.h"
#include "platform/base/XmlUtils.h"

#include <memory>
#include <string>

class PresetSource;

// A preset document: for each of the eight rig sections the gear code of its model and the normalised
// value of every parameter, by parameter id ("param" number i holds the value of id i; ids a model does
// not declare hold 0), then the MIDI bindings. Documents are "singlepreset" trees of XmlUtils nodes.
struct SinglePreset
{
    static constexpr float currentVersion = 4.0f;

    PresetImage sections{};
    std::string name;
    float version = 0.0f;
    int valid = 0;

    // Reads the file into the record and gives its document element; null (the record left as it was)
    // when it is missing, does not parse or its document element is not "singlepreset". A parameter value
    // that is not a number reads as NaN.
    std::unique_ptr<XmlUtils::Node> loadFile(const std::string& path);
    // Fills the record from a document element; nothing for null. A "section" whose "id" names no rig
    // section is skipped; a later one for the same section replaces an earlier one.
    void readXml(const XmlUtils::Node* element);

    // The tree of the rig's current state, with an empty name.
    static std::unique_ptr<XmlUtils::Node> createXml(const PresetSource& source);
    static void writeXml(XmlUtils::Node& element, const std::string& name, const PresetSource& source);
    // Writes the tree, replacing the file atomically; whether that worked.
    static bool saveFile(const XmlUtils::Node& tree, const std::string& path);

    bool operator==(const SinglePreset&) const = default;
};
