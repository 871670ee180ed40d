/*
 * Draws one news message at a fixed layout and turns its two buttons into actions. The page fills
 * the cell from a JSON item, after which the cell holds its own copies of the id and the link.
 * Neither button changes the cell: the left one acts on the link, the right one posts the id and
 * leaves the removal to whoever observes the notification.
 */
#include "menu/news/NewsCell.h"

#include "menu/GlobalMenuUtils.h"
#include "menu/json/JsonMenuPage.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"

namespace names = Platform::Notifications::GlobalMenu;

namespace
{
void styleButton(juce::TextButton& button)
{
    button.setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    // JUCE's button drawing takes its outline from the combo box colour id.
    button.setColour(juce::ComboBox::outlineColourId, juce::Colours::white);
}
} // namespace

NewsCell::NewsCell()
{
    title.setFont(appFont(16.0f, true));
    title.setColour(juce::Label::textColourId, juce::Colours::white);
    title.setJustificationType(juce::Justification::centredTop);
    message.setFont(appFont(16.0f));
    message.setColour(juce::Label::textColourId, juce::Colours::lightgrey);
    message.setJustificationType(juce::Justification::horizontallyJustified);
    for (juce::Label* label : {&title, &message})
    {
        // Keeps the text at full width instead of letting the label squeeze it to fit.
        label->setMinimumHorizontalScale(1.0f);
        // Clicks on the text go through to the component behind it.
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }
    for (juce::TextButton* button : {&left, &right})
    {
        styleButton(*button);
        addAndMakeVisible(*button);
    }
    left.onClick = [this] { leftButtonPressed(); };
    right.onClick = [this] { rightButtonPressed(); };
}

void NewsCell::setupFromDictionary(const juce::var& item)
{
    id = textOf(item, "ID");
    link = textOf(item, "URL");
    title.setText(juce::String::fromUTF8(textOf(item, "TITLE").c_str()), juce::dontSendNotification);
    message.setText(juce::String::fromUTF8(textOf(item, "DESCRIPTION").c_str()), juce::dontSendNotification);
}

// The link is a command: two exact words post a notification, the browser prefix opens what is
// left once it is taken out, and with other text the button does nothing.
void NewsCell::leftButtonPressed()
{
    auto& centre = Platform::NotificationCenter::shared();
    if (link == "OPENTOOLS") return centre.post(names::displaySettings);
    if (link == "OPENQUICKUSERMANUAL") return centre.post(names::displayQSG);
    if (!link.starts_with("OPENBROWSER://")) return;
    GlobalMenuUtils::openOutsideLink(GlobalMenuUtils::replacingOccurrences(link, "OPENBROWSER://", ""));
}

void NewsCell::rightButtonPressed()
{
    Platform::NotificationCenter::shared().post(names::newsCellClosePressed,
                                                Platform::NotificationInfo().set(names::id, id));
}

void NewsCell::resized()
{
    const int w = getWidth();
    // Everything is placed around the middle. At a width of 400 the texts span 50 to 350 and the
    // buttons 100 to 180 and 220 to 300.
    title.setBounds(w / 2 - 150, 10, 300, 60);
    message.setBounds(w / 2 - 150, 50, 300, 120);
    left.setBounds(w / 2 - 100, 180, 80, 40);
    right.setBounds(w / 2 + 20, 180, 80, 40);
}

void NewsCell::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour::fromHSV(0.0f, 0.0f, 0.44f, 1.0f));
    // A grey line along the top edge divides the cell from the one above.
    g.fillRect(0, 0, getWidth(), 1);
    g.setColour(juce::Colours::white);
    // The half-pixel inset keeps the one-pixel outline inside the button's bounds.
    for (const juce::TextButton* button : {&left, &right})
        g.drawRoundedRectangle(button->getBounds().toFloat().reduced(0.5f), 4.0f, 1.0f);
}
