#pragma once

// An amp panel's world: the stomp panels' world (a real offline core, recording controllers, the built
// images) with panels made through the amp registry the way the amp screen makes them.
#include "tests/ui/stomps/StompPanelFixture.h"
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/AmpPanelClasses.h"

#include <stdexcept>
#include <string>

class AmpPanelTest : public StompPanelTest
{
protected:
    void TearDown() override
    {
        if (amp) amp->removeObservers();
        amp.reset();
        StompPanelTest::TearDown();
    }
    // The panel of the amp, loaded into the amp section first when it is built, made and loaded as the amp
    // screen does, in the tablet's amp area.
    AmpControllerBase& openAmp(int model)
    {
        if (amp) amp->removeObservers();
        amp.reset();
        if (Models::ampModelEntry(model).isBuilt()) load(model, index(Section::amp));
        amp = AmpControllerBase::ampForModel(model, *core);
        if (!amp) throw std::runtime_error("no panel for amp " + std::to_string(model));
        amp->setBounds(0, 0, 1024, 320);
        amp->setVisible(true);
        amp->viewDidLoad();
        return *amp;
    }
    UXButton* ampControl(int tag) const
    {
        for (UXButton* c : controlsOf(*amp))
            if (c->tag() == tag) return c;
        return nullptr;
    }
    float ampValue(int id) const { return core->section(Section::amp).value(ParamId(id)); }
    void setAmp(int id, float v)
    {
        core->apply(ParameterChange::set({Section::amp, ParamId(id)}, v));
        Platform::MainQueue::main().drain();
    }

    std::unique_ptr<AmpControllerBase> amp;
};
