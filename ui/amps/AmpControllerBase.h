#pragma once

#include "ui/stomps/StompControllerBase.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

// The base of every amp panel: a stomp panel base on the amp section that the registry makes from an amp
// index. It adds the amp's body picture, the place of the amp screen's cabinet button beside the panel and
// the device-specific resource names. A panel of an amp whose model is not built yet shows its front under
// a disabled cover. Main thread only.
class AmpControllerBase : public StompControllerBase
{
public:
    static constexpr int modelCount = 74;
    // The panel name of every amp index (the class is "Amp" + the name); rows 27 to 29 name no class.
    static const std::array<const char*, modelCount> rowNames;

    // The row name of an amp index; empty outside 0 to 73.
    static std::string ampXibNameForIndex(int index);
    // A new panel for the amp index, on the amp section of the core (its view not yet loaded); null when
    // no class has the row's name. Nothing is cached.
    static std::unique_ptr<AmpControllerBase> ampForModel(int index, AppManager& core);
    // The name with the device's suffix ("_ipad" on the tablet, "_iphone" on the phone) before its
    // extension, which stays.
    static std::string targetedStringVersion(std::string_view name);

    // The amp index the panel was made for.
    int ampIndex() const { return index; }
    // The picture of the amp's body, when the panel has one; panels that light or recolour it change it.
    juce::ImageComponent* ampBody = nullptr;
    // The offset, in points, the tablet amp screen adds to 158 to place its cabinet button.
    virtual double preferredCabButtonOffset() const { return 0.0; }

    void viewDidLoad() override;
    void resized() override;

private:
    int index = -1;
    juce::Component* cover = nullptr;
};
