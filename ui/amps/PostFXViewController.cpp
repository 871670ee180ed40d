/*
 * Sets the shared pedalboard screen on the two post-effect sections and adds a stomps tab, shown
 * on the tablet only. The tab reuses the base class's post-effect action, whose own button is
 * hidden here.
 */
#include "ui/amps/PostFXViewController.h"

namespace
{
// The panels start a quarter of the screen in.
int firstStompOffset(Idiom idiom)
{
    return referenceBounds(idiom).getWidth() / 4;
}
} // namespace

PostFXViewController::PostFXViewController(AppManager& core, const StompViewControllerDataSource& dataSource,
                                           Idiom idiom)
    : StompViewController(core, dataSource, idiom, {Section::post1, Section::post2}, "PostFxCarouselsDescriptions",
                          idiom == Idiom::tablet ? firstStompOffset(idiom) : 0)
{
    setComponentID("PostFXViewController");
    postFXButton().setVisible(false);
    stomps.onClick = [this] { stompsPressed(); };
    addChildComponent(stomps);
    stomps.setVisible(idiom == Idiom::tablet);
    // A virtual call made while the base is constructed can't reach this class's resized, so the
    // tab gets its first place here.
    resized();
}

void PostFXViewController::stompsPressed()
{
    postFXPressed();
}

void PostFXViewController::resized()
{
    StompViewController::resized();
    // Under the feedback killer's tab where the edition has one.
    const int top = feedKillButton().isVisible() ? postFxTop + edgeButtonHeight + 8 : postFxTop;
    stomps.setBounds(0, top, edgeButtonWidth, edgeButtonHeight);
    stomps.toFront(false);
}
