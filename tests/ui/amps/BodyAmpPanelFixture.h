#pragma once

// The channel and body amp panels' world: the amp panels' world with a panel opened as its class on a
// device, and a finger that taps or holds its views where a user would.
#include "tests/ui/amps/AmpPanelFixture.h"
#include "tests/ui/kit/SyntheticPointer.h"

class BodyAmpPanelTest : public AmpPanelTest
{
protected:
    template <typename Panel> Panel& open(int model, Idiom idiom = Idiom::tablet)
    {
        ImageStore::shared().setIdiom(idiom);
        return dynamic_cast<Panel&>(openAmp(model));
    }
    // Whether the amp's model is built, so that the panel's behaviour through the core can be seen.
    static bool built(int model) { return Models::ampModelEntry(model).isBuilt(); }
    juce::Point<float> centreOf(juce::Component& view) const
    {
        return amp->getLocalPoint(&view, view.getLocalBounds().getCentre()).toFloat();
    }
    void tap(juce::Component& view)
    {
        SyntheticPointer(*amp).tap(centreOf(view));
        Platform::MainQueue::main().drain();
    }
    // A press held until a learn starts (or past the learn delay), then let go.
    void hold(juce::Component& view)
    {
        SyntheticPointer finger(*amp);
        finger.press(centreOf(view));
        runUntil([this] { return !controllers->learnStarts.empty(); }, StompControllerBase::holdToLearnSeconds + 0.5);
        finger.release();
    }
};
