/*
 * Draws what the tuner hears in one of two ways, as a running trace of the deviation or as an
 * oscilloscope wave, with the note as text above. The container calls updateAnimation on its
 * ticks; that sets the texts, then either hands a wave frame to the plot or lets followTrace drain
 * the waiting values. The wave flag picks the branch, and setWaveMode changes it together with the
 * marks on show and the capture in the tuner. Switching on and off goes back through the
 * container.
 */
#include "ui/tools/tuners/KeenpitchStudioViewController.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/tools/tuners/KeenpitchViewController.h"
#include "ui/tools/tuners/TunerPanelViews.h"

namespace
{
void styleLabel(juce::Label& label, float height)
{
    label.setColour(juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType(juce::Justification::centred);
    label.setFont(appFont(height, true));
    // Without a border the text can use the full bounds, which matters for the note label of only
    // 28 by 22.
    label.setBorderSize({});
}
} // namespace

KeenpitchStudioViewController::KeenpitchStudioViewController(KeenpitchViewController& container)
    : KeenpitchPanel(container, "Keenpitch_StudioBackground-568h")
{
    styleLabel(freqLabel, 16.0f);
    styleLabel(noteLabel, 40.0f);
    styleLabel(noteMiniLabel, 16.0f);
    styleLabel(centsLabel, 16.0f);
    showTunerImage(glassImage, "Keenpitch_StudioGlass-568h");
    for (juce::Component* c :
         {static_cast<juce::Component*>(&seismograph), static_cast<juce::Component*>(&freqLabel),
          static_cast<juce::Component*>(&noteLabel), static_cast<juce::Component*>(&noteMiniLabel),
          static_cast<juce::Component*>(&centsLabel), static_cast<juce::Component*>(&leftTriangle),
          static_cast<juce::Component*>(&rightTriangle), static_cast<juce::Component*>(&playhead)})
        addAndMakeVisible(*c);
    addControls();
    // Children added later lie on top, so the glass goes over the plot, the labels and the
    // controls.
    addAndMakeVisible(glassImage);
    // Starts as A0 in tune. This already asks the container for a frequency and a wave frame, so
    // its reference to the precision tuner has to be set before this panel is built.
    updateAnimation(true, "A", 0, 0.0f);
    setWaveMode(true);
}

// The tall layout of the phone, centred in whatever space the screen has.
void KeenpitchStudioViewController::resized()
{
    layOutControls(at(11, 66, 100, 21));
    glassImage.setBounds(frame());
    seismograph.setBounds(at(6, 88, 310, 270));
    freqLabel.setBounds(at(9, 30, 93, 47));
    centsLabel.setBounds(at(221, 30, 93, 47));
    noteLabel.setBounds(at(111, 17, 98, 50));
    noteMiniLabel.setBounds(at(283, 211, 28, 22));
    leftTriangle.setBounds(at(140, 70, 10, 10));
    rightTriangle.setBounds(at(170, 70, 10, 10));
    // The playhead is placed from the seismograph's bounds, which must be set by now. It starts at
    // mid height, and followTrace moves it from there.
    const auto s = seismograph.getBounds();
    playhead.setBounds(s.getRight() - SeismographPlotView::traceMargin, s.getCentreY() - 4, 10, 8);
}

void KeenpitchStudioViewController::mouseUp(const juce::MouseEvent& event)
{
    if (seismograph.getBounds().contains(event.getPosition())) setWaveMode(!wave);
}

// The tuner captures oscilloscope frames only while they are shown.
void KeenpitchStudioViewController::setWaveMode(bool onWave)
{
    // The triangles belong to the wave, the playhead and the small note name to the trace;
    // switching them along with the flag keeps the two views from mixing.
    wave = onWave;
    playhead.setVisible(!wave);
    noteMiniLabel.setVisible(!wave);
    leftTriangle.setVisible(wave);
    rightTriangle.setVisible(wave);
    seismograph.setWaveMode(wave);
    tuner.setTunerOscEnabled(wave);
}

// Two seconds of values across the trace; one oscilloscope point per point of width.
float KeenpitchStudioViewController::getDecimation() const
{
    // Points of width over two seconds make a rate per second: a trace 280 wide asks for 140
    // values a second.
    return float(seismograph.getWidth() - SeismographPlotView::traceMargin) * 0.5f;
}

float KeenpitchStudioViewController::getWaveDecimation() const
{
    return float(seismograph.getWidth());
}

void KeenpitchStudioViewController::onPressed()
{
    const bool nowOn = on.getToggleState();
    tuner.setTunerOn(nowOn);
    if (!tuner.isTunerOn()) fadeOutLabels();
    seismograph.highlightGreenZone(false);
    if (!nowOn)
    {
        // The container's ticks end with the tuner, so the last curve is cleared here instead of
        // staying on the plot.
        seismograph.plotView().setWaveData(nullptr);
        seismograph.plotView().repaint();
    }
}

// Dims to 0.2 over half a second instead of hiding, so the last reading stays faintly visible. In
// trace mode the triangles are hidden and left alone.
void KeenpitchStudioViewController::fadeOutLabels()
{
    for (juce::Component* c : {&freqLabel, &noteLabel, &noteMiniLabel, &centsLabel})
        animateAlpha(*c, fadedAlpha, fadeMilliseconds);
    if (wave)
        for (juce::Component* c : {&leftTriangle, &rightTriangle}) animateAlpha(*c, fadedAlpha, fadeMilliseconds);
}

// Shows one tick, with c in cents. When shown is false the texts keep their last values and fade,
// while the plot is still brought up to date.
void KeenpitchStudioViewController::updateAnimation(bool shown, const juce::String& name, int octave, float c)
{
    if (shown)
    {
        freqLabel.setText(juce::String::formatted("%.2f Hz", double(tuner.getTunerFrequency())),
                          juce::dontSendNotification);
        noteLabel.setText(name + juce::String(octave), juce::dontSendNotification);
        noteMiniLabel.setText(name, juce::dontSendNotification);
        for (juce::Component* l : {&freqLabel, &noteLabel, &noteMiniLabel}) setAlphaNow(*l, 1.0f);
        // A value of -101 or less leaves the previous cents text and its opacity as they are.
        if (c > -101.0f)
        {
            // Negative numbers bring their own sign: 2.5 reads "+2.50", -2.5 reads "-2.50" and 0
            // reads "0.00".
            centsLabel.setText((c > 0.0f ? "+" : "") + juce::String(c, 2), juce::dontSendNotification);
            setAlphaNow(centsLabel, 1.0f);
        }
        seismograph.highlightGreenZone(c >= -inTuneCents && c < inTuneCents);
    }
    else
    {
        fadeOutLabels();
        seismograph.highlightGreenZone(false);
    }
    if (wave) showMarks(shown, c);
    if (wave)
    {
        const QN::ZRB::TK::TunerWaveFrame* frame = tuner.getTunerWave();
        // With a note shown, a null frame keeps the wave already on the plot; with none shown, it
        // clears the plot.
        if (frame != nullptr || !shown)
        {
            seismograph.plotView().setWaveData(frame);
            seismograph.plotView().repaint();
        }
    }
    else
        followTrace();
}

// Green both sides in tune, red on the side the note is off to.
void KeenpitchStudioViewController::showMarks(bool shown, float c)
{
    // -5 cents turns the left mark red and +5 the right one; -3 and 3 themselves still count as in
    // tune.
    if (!shown)
    {
        leftTriangle.setOffMode();
        rightTriangle.setOffMode();
    }
    else if (c >= -inTuneCents && c <= inTuneCents)
    {
        leftTriangle.setGreenMode();
        rightTriangle.setGreenMode();
    }
    else if (c < -inTuneCents)
    {
        leftTriangle.setRedMode();
        rightTriangle.setOffMode();
    }
    else
    {
        leftTriangle.setOffMode();
        rightTriangle.setRedMode();
    }
}

// Every value the tuner gave since the last tick joins the trace; the playhead dims while no note is heard
// and otherwise stands at the newest value, within the plot.
void KeenpitchStudioViewController::followTrace()
{
    SeismographPlotView& plot = seismograph.plotView();
    const auto s = seismograph.getBounds();
    // The values are fractions of a semitone, 0.05 being 5 cents. Reading until null lets several
    // join in one tick, so the trace keeps the tuner's pace and not the timer's.
    while (const float* value = tuner.getTunerDots())
    {
        const float cents = *value * 100.0f;
        plot.addDot(cents);
        // Below -100 no note is heard: the dot has still joined the trace, but the playhead keeps
        // its last height.
        if (cents < -100.0f)
        {
            playhead.setAlpha(0.3f);
            continue;
        }
        playhead.setAlpha(1.0f);
        // Screen y grows downwards, so subtracting makes a sharp note rise above the centre.
        // getClippedDot takes the raw value here, not the cents.
        const float y = float(s.getCentreY()) - SeismographView::plotScale * plot.getClippedDot(*value);
        playhead.setCentrePosition(playhead.getBounds().getCentreX(),
                                   juce::jlimit(s.getY(), s.getBottom(), juce::roundToInt(y)));
    }
    plot.repaint();
}
