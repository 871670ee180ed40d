#include "ui/main/bottom/BottomSelectorViewController.h"

#include <array>

// Until the bar is drawn: its section buttons alone, in one row.
struct BottomSelectorViewController::Parts
{
    explicit Parts(bool acoustic) : acousticEdition(acoustic) {}

    bool acousticEdition;
    BottomSelectorDelegate* delegate = nullptr;
    std::array<std::unique_ptr<SectionButton>, 8> buttons;
    GlobalMenuNewsCircle news;
};

BottomSelectorViewController::BottomSelectorViewController(Idiom, bool acousticEdition)
    : parts(std::make_unique<Parts>(acousticEdition))
{
    static constexpr std::array<const char*, 8> names = {"Presets", "Song",  "Looper", "Drums",
                                                         "Studio",  "Tools", "Menu",   "Calibration"};
    for (int tag = 0; tag < 8; ++tag)
    {
        if (tag == calibrationTag && !acousticEdition) continue;
        auto& button = parts->buttons[size_t(tag)];
        button = std::make_unique<SectionButton>(names[size_t(tag)], tag);
        button->onClick = [this, b = button.get()] {
            if (parts->delegate && parts->delegate->bottomSelectorCanBePressed(*b))
                parts->delegate->bottomSelectorSectionPressedPad(*b);
        };
        addAndMakeVisible(*button);
    }
    addChildComponent(parts->news);
}

BottomSelectorViewController::~BottomSelectorViewController() = default;

void BottomSelectorViewController::setDelegate(BottomSelectorDelegate* owner) { parts->delegate = owner; }
void BottomSelectorViewController::setSettingsDelegate(AppManager*) {}
void BottomSelectorViewController::setTunerManager(QN::ZRB::TK::TunerManager*) {}
void BottomSelectorViewController::setLooperManager(QN::ZRB::TK::LooperManager*) {}
void BottomSelectorViewController::setMetronomeManager(QN::ZRB::TK::MetronomeManager*) {}
SectionButton* BottomSelectorViewController::presetsButton() { return parts->buttons[presetsTag].get(); }
SectionButton* BottomSelectorViewController::toolsButton() { return parts->buttons[toolsTag].get(); }
SectionButton* BottomSelectorViewController::songButton() { return parts->buttons[songTag].get(); }
SectionButton* BottomSelectorViewController::looperButton() { return parts->buttons[looperTag].get(); }
SectionButton* BottomSelectorViewController::drumsButton() { return parts->buttons[drumsTag].get(); }
SectionButton* BottomSelectorViewController::studioButton() { return parts->buttons[studioTag].get(); }
SectionButton* BottomSelectorViewController::menuButton() { return parts->buttons[menuTag].get(); }
SectionButton* BottomSelectorViewController::presetsAcousticButton() { return nullptr; }
SectionButton* BottomSelectorViewController::toolsAcousticButton() { return nullptr; }
SectionButton* BottomSelectorViewController::songAcousticButton() { return nullptr; }
SectionButton* BottomSelectorViewController::looperAcousticButton() { return nullptr; }
SectionButton* BottomSelectorViewController::drumsAcousticButton() { return nullptr; }
SectionButton* BottomSelectorViewController::studioAcousticButton() { return nullptr; }
SectionButton* BottomSelectorViewController::adjustAcousticButton() { return nullptr; }
SectionButton* BottomSelectorViewController::recorderButton() { return studioButton(); }
SectionButton* BottomSelectorViewController::calibrationButton() { return parts->buttons[calibrationTag].get(); }
GlobalMenuNewsCircle& BottomSelectorViewController::newsCircle() { return parts->news; }

void BottomSelectorViewController::resized()
{
    const int width = getWidth() / int(parts->buttons.size());
    for (size_t tag = 0; tag < parts->buttons.size(); ++tag)
        if (auto& button = parts->buttons[tag]) button->setBounds(int(tag) * width, 0, width, getHeight());
}
void BottomSelectorViewController::enableTimer(bool) {}
