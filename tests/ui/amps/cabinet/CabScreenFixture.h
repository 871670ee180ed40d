#pragma once

// The cabinet screen over a real offline core in the main screen's frame, the cabinet selector beside it on
// the tablet as the main screen hands it over; what the core keeps of the cab section, and what it plays.
#include "tests/ui/main/live/LiveFixture.h"
#include "ui/amps/cabinet/CabViewController.h"
#include "ui/stomps/StompSelectorButton.h"

#include <memory>
#include <vector>

class CabScreenTest : public LiveTest
{
protected:
    void TearDown() override
    {
        screen.reset();
        frame.removeAllChildren();
        LiveTest::TearDown();
    }
    CabViewController& make(Idiom idiom)
    {
        ImageStore::shared().setIdiom(idiom);
        screen = std::make_unique<CabViewController>(*core, idiom);
        frame.setBounds(referenceBounds(idiom));
        frame.setVisible(true);
        frame.addAndMakeVisible(*screen);
        if (idiom == Idiom::tablet)
        {
            selector.setBounds(412, 396, 200, 32);
            frame.addAndMakeVisible(selector);
            screen->setCabSelectorButton(&selector);
        }
        return *screen;
    }
    float param(int id) const { return core->section(Section::cab).value(ParamId(id)); }
    void set(int id, float value) { core->apply(ParameterChange::set({Section::cab, ParamId(id)}, value)); }
    int cabinet() const { return core->section(Section::cab).model().index; }

    // The capsule of a stand in the screen's points.
    juce::Point<float> capsuleOf(MicStand& stand) const
    {
        const bool left = &stand == &screen->leftStand();
        const double x = left ? stand.getRight() - stand.currentCapsuleXPosition()
                              : stand.getX() + stand.currentCapsuleXPosition();
        return {float(x), float(stand.getY() + stand.currentCapsuleYPosition())};
    }
    // A point of the stand's own picture (not the microphone's) a press there reaches, low on the stand.
    juce::Point<float> standPoint(MicStand& stand) const
    {
        for (int y = stand.getBottom() - 1; y > stand.getY(); y -= 2)
            for (int x = stand.getX(); x < stand.getRight(); x += 2)
                if (screen->getComponentAt(x, y) == &stand &&
                    !stand.pointContainsMic(stand.getLocalPoint(screen.get(), juce::Point<float>(float(x), float(y)))))
                    return {float(x), float(y)};
        return {};
    }
    // A drag by the user: the press at `from`, moves in steps to `to` over a fifth of a second, the release.
    void drag(juce::Point<float> from, juce::Point<float> to)
    {
        dragAcross(screen->standRecogniser(), *screen, from, to, 200.0);
    }
    // Only the cabinet plays, past the rig's start-up mute: every other section is bypassed.
    void cabinetAlone()
    {
        core->dspBridge().endStartupMute();
        for (const Section s : {Section::stomp0, Section::stomp1, Section::stomp2, Section::stomp3, Section::amp,
                                Section::post1, Section::post2})
            core->apply(ParameterChange::bypass(s, true));
    }
    // The rig's answer to an impulse, after the rebuilds the last changes asked for have run.
    std::vector<float> response()
    {
        for (int block = 0; block < 24; ++block) playBlock();
        std::vector<float> heard;
        for (int block = 0; block < 8; ++block)
        {
            std::fill(silence.begin(), silence.end(), 0.0f);
            if (block == 0) silence[0] = 0.5f;
            float* inputs[1] = {silence.data()};
            float* outputs[2] = {outLeft.data(), outRight.data()};
            core->dspBridge().process(inputs, outputs, 1, 2, 256, nullptr);
            heard.insert(heard.end(), outLeft.begin(), outLeft.end());
        }
        return heard;
    }

    std::unique_ptr<CabViewController> screen;
    juce::Component frame;
    StompSelectorButton selector{index(Section::cab)};
};
