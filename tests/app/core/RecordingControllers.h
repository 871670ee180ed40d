#pragma once

#include "app/core/Controllers.h"
#include "app/storage/XmlUtils.h"

#include <string>
#include <utility>
#include <vector>

// Controllers that hold the associations a test gives them and note what the core asks of them.
struct RecordingControllers final : Controllers
{
    void setupMIDI(DspBridgeDelegateWrapper&) override {}
    void setupAccelerometer() override {}
    void setupSkyplank() override {}
    void setupMIDISettings() override {}
    void setupCalibration(DspBridge&) override {}
    void setupDornBoxIntegration() override {}
    std::vector<MidiAssociation> midiAssociationsInSection(int section) override
    {
        std::vector<MidiAssociation> found;
        for (const MidiAssociation& a : associations)
            if (a.sectionIndex == section) found.push_back(a);
        return found;
    }
    void deleteAssociations(int section, int source) override { deleted.emplace_back(section, source); }
    void swapSections(int a, int b) override { swapped.emplace_back(a, b); }
    void readBindings(const XmlUtils::Node& preset) override { readFrom.push_back(preset.name); }
    void writeBindings(XmlUtils::Node& preset) override { preset.addChild("midibindings"); }
    bool skyPlankWasEverConnected() override { return footControllerConnected; }
    void updateSkyplankLed(int parameter, int section) override
    {
        footLights.emplace_back(parameter, section);
    }
    void updateStompModeLed(int parameter, int section) override
    {
        boxLights.emplace_back(parameter, section);
    }
    void updateStompModeLeds() override { ++boxRefreshes; }

    std::vector<MidiAssociation> associations;
    bool footControllerConnected = false;
    std::vector<std::pair<int, int>> deleted, swapped, footLights, boxLights;
    std::vector<std::string> readFrom;
    int boxRefreshes = 0;
};
