#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"

// A film-strip amp panel that redraws views of its own from some of its parameters: after every refresh
// from the engine, and after every touch of a control of those parameters or report of one. Main thread
// only.
class FollowingAmpPanel : public FilmStripAmpPanel
{
public:
    using FilmStripAmpPanel::FilmStripAmpPanel;

    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

protected:
    // Whether the panel redraws on a change of the parameter.
    virtual bool follows(int parameter) const = 0;
    // Redraws after a refresh from the engine (as after a change of any parameter it follows).
    virtual void refreshFromEngine() { redraw(-1); }
    // Redraws after a change of the parameter, one it follows.
    virtual void redraw(int parameter) = 0;
};
