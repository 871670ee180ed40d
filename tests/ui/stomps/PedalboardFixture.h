#pragma once

// The pedalboard of the four stomp sections over a real offline core, with the registry the main screen
// hands it and the images the build draws; four different built effects in the sections to tell them apart.
#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/main/carousel/CarouselTap.h"
#include "tests/ui/main/live/LiveFixture.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/VN4StompViewController.h"
#include "ui/stomps/VN4StompViewControllerDataSourceImpl.h"

#include <array>
#include <memory>

class PedalboardTest : public LiveTest
{
protected:
    static constexpr std::array<int, 4> startModels{1, 2, 3, 6};

    void SetUp() override
    {
        LiveTest::SetUp();
        for (int slot = 0; slot < 4; ++slot)
            load(startModels[size_t(slot)], slot);
    }
    void TearDown() override
    {
        board.reset();
        screen.removeAllChildren();
        LiveTest::TearDown();
    }
    VN4StompViewController& make(Idiom idiom)
    {
        ImageStore::shared().setIdiom(idiom);
        board = std::make_unique<VN4StompViewController>(*core, registry, idiom);
        screen.setBounds(referenceBounds(idiom));
        screen.setVisible(true);
        screen.addAndMakeVisible(*board);
        return *board;
    }
    int modelIn(int section) const { return core->section(Section(section)).model().index; }
    // Where a finger takes a slot's panel itself, not one of its controls: near its bottom left corner.
    juce::Point<float> panelGrip(int slot) const
    {
        auto& panel = *board->stomp(slot);
        return board->getLocalPoint(&panel, juce::Point<int>(20, panel.getHeight() - 20)).toFloat();
    }
    // A click of a button a user reaches (nothing lies over its centre), delivered by the message loop.
    void click(juce::Button& button)
    {
        const auto centre = screen.getLocalPoint(&button, button.getLocalBounds().getCentre());
        EXPECT_EQ(screen.getComponentAt(centre), &button) << button.getName();
        button.triggerClick();
        wait(20);
    }
    VNCoverView* dragToAndTap(int model) { return ::dragToAndTap(board->carousel(), model); }

    // The main screen's frame the pedalboard and its popovers stand in.
    juce::Component screen;
    VN4StompViewControllerDataSourceImpl registry;
    std::unique_ptr<VN4StompViewController> board;
};
