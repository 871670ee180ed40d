#pragma once

#include "controllers/Controllers.h"
#include "platform/base/XmlUtils.h"
#include "tests/app/core/CoreFixture.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Controllers that hold the associations a test gives them and note what the core asks of them.
struct RecordingControllers final : IdleControllers
{
    // The section arrives as a bare number, so each association's typed section is turned into its
    // index before comparing. The result is a new list in the order the associations were added.
    std::vector<MidiAssociation> midiAssociationsInSection(int section) override
    {
        std::vector<MidiAssociation> found;
        for (const MidiAssociation& a : associations)
            if (index(a.parameter.section) == section) found.push_back(a);
        return found;
    }
    std::vector<MidiAssociation> midiAssociationsForCC(int cc) override
    {
        std::vector<MidiAssociation> found;
        for (const MidiAssociation& a : associations)
            if (a.ccNumber == cc) found.push_back(a);
        return found;
    }
    int midiAssociationsCount() override { return int(associations.size()); }
    int skyplankAssociationsCount() override { return footAssociations; }
    void autolinkModelInSectionToSkyplank(int section, int skip, int offset) override
    {
        autolinked.push_back({section, skip, offset});
    }
    void refreshAutomations() override { ++refreshes; }
    bool isProgramChangeMode() override { return programChangeMode; }
    // The request is noted but the associations stay, so a later query still returns them; a test
    // that needs them gone must clear them itself.
    void deleteAssociations(int section, int source) override { deleted.emplace_back(section, source); }
    void swapSections(int a, int b) override { swapped.emplace_back(a, b); }
    // Just the node's name is kept, so the record does not depend on the preset tree living on.
    void readBindings(const XmlUtils::Node& preset) override { readFrom.push_back(preset.name); }
    bool skyPlankWasEverConnected() override { return footControllerConnected; }
    // Pairs for the lights hold the parameter id first and the section second, the reverse of the
    // order inside ParameterRef.
    void updateSkyplankLed(ParameterRef parameter) override
    {
        footLights.emplace_back(parameter.id.value, index(parameter.section));
    }
    void updateStompModeLed(ParameterRef parameter) override
    {
        boxLights.emplace_back(parameter.id.value, index(parameter.section));
    }
    void updateStompModeLeds() override { ++boxRefreshes; }
    // Links are kept as associations too, so later questions see them.
    void linkModelParameter(ParameterRef parameter, int cc) override
    {
        linked.push_back({parameter.id.value, index(parameter.section), cc});
        associations.push_back({"", parameter, cc});
    }
    bool isDornBoxConnected() override { return dornBoxConnected; }
    // Both arguments are ignored: whatever comes in, the core receives the value the test has set.
    float scaledExternalSwitchValue(float, int) override { return scaledValue; }
    // Audio thread: kept in fixed room, without allocating.
    void dornBoxControlChange(int cc, int value) override
    {
        // Once the eight places are full, further changes are dropped and the count stays at 8, so
        // a count of 8 can mean eight or more.
        if (controlChanges < relayed.size()) relayed[controlChanges++] = {cc, value};
    }
    // Only the latest message is remembered, by its size and first byte. The first byte is read
    // only when the size is above zero, and an empty message records 0.
    void dornBoxSysex(const unsigned char* bytes, int size) override
    {
        sysexSize = size;
        sysexFirst = size > 0 ? bytes[0] : 0;
    }

    std::vector<MidiAssociation> associations;
    bool footControllerConnected = false;
    int footAssociations = 0;
    bool programChangeMode = false;
    std::vector<std::array<int, 3>> autolinked; // section, model to skip, offset
    int refreshes = 0;
    std::vector<std::pair<int, int>> deleted, swapped, footLights, boxLights;
    std::vector<std::string> readFrom;
    int boxRefreshes = 0;
    std::vector<std::array<int, 3>> linked; // parameter, section, control
    bool dornBoxConnected = false;
    float scaledValue = 0.0f;
    std::array<std::pair<int, int>, 8> relayed{};
    // Number of used entries in relayed and also the next free place.
    size_t controlChanges = 0;
    int sysexSize = 0, sysexFirst = 0;
};

// A core of the full edition with the recording controllers (and the screens given).
struct RecordedCoreTest : CoreTest
{
    // The plain pointer has to be taken before the controllers are moved into the environment,
    // since the unique pointer is empty afterwards.
    AppManager& startRecorded(std::unique_ptr<Screens> screens = nullptr)
    {
        AppManager::Environment env = offlineEnvironment();
        auto recording = std::make_unique<RecordingControllers>();
        controllers = recording.get();
        env.controllers = std::move(recording);
        env.screens = std::move(screens);
        return start("vantorfull", std::move(env));
    }
    // Does not own the object: it is usable only after startRecorded and as long as the
    // controllers handed over there live.
    RecordingControllers* controllers = nullptr;
};
