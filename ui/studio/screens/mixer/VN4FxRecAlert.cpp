/*
 * Two flags drive the panel: a setter that really changes its flag calls updateAppearance, which
 * picks the texts, shows the buttons that help and slides them to their widths. resized works out
 * the same button rectangles without animation, so the two layouts have to stay in step. Taps only
 * go out through the two callbacks; the flags stay as they are until the owner sets them.
 */
#include "ui/studio/screens/mixer/VN4FxRecAlert.h"

#include "ui/kit/AppFont.h"

VN4FxRecAlert::VN4FxRecAlert()
{
    setSize(width, height);
    arm.onClick = [this] {
        if (onRecPressed) onRecPressed();
    };
    effect.onClick = [this] {
        if (onFxPressed) onFxPressed();
    };
    addAndMakeVisible(arm);
    addAndMakeVisible(effect);
    // No setter has run yet, so this call fills in the first texts, those for both flags off.
    updateAppearance();
}

void VN4FxRecAlert::setFxEnabled(bool on)
{
    // std::exchange stores the new flag before the comparison, so updateAppearance already reads
    // the new state.
    if (std::exchange(fx, on) != on) updateAppearance();
}

void VN4FxRecAlert::setRecEnabled(bool on)
{
    if (std::exchange(rec, on) != on) updateAppearance();
}

// Both enabled keeps the last look: the panel fades out with it.
void VN4FxRecAlert::updateAppearance()
{
    if (fx && rec) return;
    if (!fx && !rec)
    {
        titleText = "Arm Track / Enable FX";
        messageText = "Audio monitoring and effect are disabled on the selected track.\n"
                      "Arm the track to enable audio monitoring and turn on the effect to hear the processed sound.";
    }
    else if (!fx)
    {
        titleText = "Effect disabled";
        messageText = "Effect is disabled on the selected track.\nEnable the effect to hear the processed sound.";
    }
    else
    {
        titleText = "Audio Monitoring disabled";
        messageText = "Audio Monitoring is disabled on the selected track.\nArm the track to enable the audio monitoring.";
    }
    arm.setVisible(!rec);
    effect.setVisible(!fx);
    // The constructor's own call counts too, so a new panel starts at 1.
    ++changes;
    // The buttons slide to their new widths.
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // With both buttons shown each gets 150 of the 300 points; a button left alone spreads over
    // the whole bar.
    const auto bar = getLocalBounds().removeFromBottom(44);
    if (!rec) animator.animateComponent(&arm, fx ? bar : bar.withWidth(width / 2), 1.0f, layoutMs, false, 1.0, 1.0);
    if (!fx) animator.animateComponent(&effect, rec ? bar : bar.withTrimmedLeft(width / 2), 1.0f, layoutMs, false, 1.0, 1.0);
    repaint();
}

void VN4FxRecAlert::resized()
{
    const auto bar = getLocalBounds().removeFromBottom(44);
    // These rectangles must match the targets in updateAppearance, or a resize would make the
    // buttons jump.
    arm.setBounds(fx ? bar : bar.withWidth(width / 2));
    effect.setBounds(rec ? bar : bar.withTrimmedLeft(width / 2));
}

void VN4FxRecAlert::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour(juce::Colour(0xf0202226));
    g.fillRoundedRectangle(area, 10.0f);
    g.setColour(juce::Colour::greyLevel(0.91f).withAlpha(0.7f));
    g.drawRoundedRectangle(area.reduced(0.5f), 10.0f, 1.0f);
    auto text = getLocalBounds().withTrimmedBottom(44).reduced(16, 12);
    g.setColour(juce::Colours::white);
    g.setFont(appFont(17.0f, true));
    g.drawText(titleText, text.removeFromTop(26), juce::Justification::centred);
    g.setFont(appFont(13.0f));
    g.setColour(juce::Colours::white.withAlpha(0.8f));
    g.drawFittedText(messageText, text, juce::Justification::centred, 6);
    if (!fx && !rec)
    {
        g.setColour(juce::Colour::greyLevel(0.5f));
        g.drawVerticalLine(width / 2, float(height - 44), float(height));
    }
}
