/*
 * Keeps five tuner settings in step between the user defaults, the controls and the tuner.
 * reloadSettings carries them one way, from the store through the fields to the tuner and then the
 * controls; the edit handlers carry them back. The three list settings share one picker:
 * displayPicker notes the kind and the value held, browsing writes the field through valueOf, and
 * Done or Cancel settles which value stays. setTuning has to come before the reloadSettings that
 * is meant to reach the tuner, since without a target the values are only loaded and shown.
 */
#include "ui/tools/tuners/KeenpitchSettingsViewController.h"

#include "platform/services/UserDefaults.h"
#include "ui/kit/AppFont.h"
#include "ui/tools/tuners/TunerView.h"

namespace
{
// Saved values are found by these names, so a changed key would no longer find what was stored
// under the old one.
constexpr const char* sensitivityKey = "keenPitch_sensitivity";
constexpr const char* referenceKey = "keenPitch_reference";
constexpr const char* temperamentKey = "keenPitch_temperament";
constexpr const char* rootKeyKey = "keenPitch_rootKey";
constexpr const char* transpositionKey = "keenPitch_transposition";
// Indexed by the temperament, 0 to 7, so the order has to match temperamentNames().
constexpr const char* shortTemperaments[] = {"EQU", "PYT", "JST", "MNT", "KRN", "WRK", "YNG", "KLN"};
constexpr int meterMilliseconds = 40;
constexpr int rowHeight = 40, pickerHeight = 216, barHeight = 44, column = 320;

// "+2", "0", "-6": the semitones of a transposition row.
juce::String semitonesOf(int row)
{
    // The plus is added by hand from row 7 up, as a number's text carries only a minus; row 6
    // stays a bare 0.
    return (row >= 7 ? "+" : "") + juce::String(row - KeenpitchSettingsViewController::noTransposition);
}

// Row 8 reads "D (+2)".
juce::String transpositionText(int row)
{
    return KeenpitchSettingsViewController::transpositionNames()[row] + " (" + semitonesOf(row) + ")";
}

// Text without a number parses as 0 and so takes the default as well: "." and "1000" both give
// 440, while "442.5" stays 442.5.
float referenceOrDefault(const juce::String& text)
{
    const float value = text.getFloatValue();
    return text.isEmpty() || value < 1.0f || value > 999.0f ? KeenpitchSettingsViewController::defaultReference
                                                             : value;
}
} // namespace

// The picker of one list: a bar with Cancel, the title and Done over the list's rows.
class KeenpitchSettingsViewController::PickerOverlay : public juce::Component, private juce::ListBoxModel
{
public:
    juce::Label title;
    juce::TextButton cancel{"Cancel"}, done{"Done"};
    juce::ListBox list{"picker", this};
    juce::StringArray rows;
    bool transpositionRows = false;
    // Called as a row becomes selected, which show() can cause too, and not on Done.
    std::function<void(int)> onPick;

    PickerOverlay()
    {
        title.setJustificationType(juce::Justification::centred);
        title.setColour(juce::Label::textColourId, juce::Colours::white);
        title.setFont(appFont(17.0f, true));
        list.setRowHeight(rowHeight);
        list.setColour(juce::ListBox::backgroundColourId, juce::Colour(20, 20, 20));
        for (juce::Component* c : {static_cast<juce::Component*>(&title), static_cast<juce::Component*>(&cancel),
                                   static_cast<juce::Component*>(&done), static_cast<juce::Component*>(&list)})
            addAndMakeVisible(*c);
    }
    // Fills the picker and preselects the current row. selectRow can report back through
    // selectedRowsChanged, so the caller has to be ready for onPick before calling this.
    void show(const juce::String& name, juce::StringArray entries, bool transposition, int selected)
    {
        title.setText(name, juce::dontSendNotification);
        rows = std::move(entries);
        transpositionRows = transposition;
        // The rows must be in place by now: updateContent asks getNumRows for the count that
        // selectRow is then held to.
        list.updateContent();
        list.selectRow(selected, false, true);
        // Root key and transposition both have 12 rows, so a change of list can leave count and
        // selection alike and differ only in the texts.
        list.repaint();
    }
    void resized() override
    {
        auto area = getLocalBounds();
        auto bar = area.removeFromTop(barHeight);
        cancel.setBounds(bar.removeFromLeft(80).reduced(6));
        done.setBounds(bar.removeFromRight(80).reduced(6));
        // The title gets what the two 80-wide buttons leave of the bar, so they are cut off first.
        title.setBounds(bar);
        list.setBounds(area);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }

private:
    int getNumRows() override { return rows.size(); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override
    {
        if (selected) g.fillAll(juce::Colours::white.withAlpha(0.15f));
        g.setColour(juce::Colours::white);
        g.setFont(appFont(24.0f, true));
        if (!transpositionRows)
        {
            g.drawText(rows[row], 10, 0, width - 40, height, juce::Justification::centred);
            return;
        }
        g.drawText(rows[row], 10, 0, width - 40, height, juce::Justification::centredLeft);
        g.drawText(semitonesOf(row), 20, 0, width - 60, height, juce::Justification::centredRight);
    }
    void selectedRowsChanged(int row) override
    {
        // An emptied selection can arrive as -1, for instance when a 12-row list with row 10
        // selected gives way to the 8 temperaments; it must not reach the setting.
        if (row >= 0 && onPick) onPick(row);
    }
};

// Wires the controls, then loads the settings last, when the slider has its range. No target is
// set yet, so this first load touches only the store, the fields and the controls.
KeenpitchSettingsViewController::KeenpitchSettingsViewController(Platform::UserDefaults& defaults)
    : store(defaults), picker(std::make_unique<PickerOverlay>())
{
    sensitivityCaption.setText("Input sensitivity", juce::dontSendNotification);
    referenceCaption.setText("Reference A4 (Hz)", juce::dontSendNotification);
    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    slider.setRange(0.0, 1.0);
    slider.setDoubleClickReturnValue(true, defaultSensitivity);
    slider.onValueChange = [this] { sensitivityTouched(); };
    volumeInLabel.setJustificationType(juce::Justification::centred);
    // 0 sets no limit on the length; the range is checked later, in referenceOrDefault.
    referenceText.setInputRestrictions(0, "1234567890.");
    referenceText.setJustification(juce::Justification::centred);
    referenceText.onReturnKey = [this] { referenceEdited(); };
    referenceText.onFocusLost = [this] { referenceEdited(); };
    temperamentLabel.onClick = [this] { displayPicker(Picker::temperament); };
    rootKeyLabel.onClick = [this] { displayPicker(Picker::rootKey); };
    transpositionLabel.onClick = [this] { displayPicker(Picker::transposition); };
    for (juce::Component* c :
         {static_cast<juce::Component*>(&sensitivityCaption), static_cast<juce::Component*>(&referenceCaption),
          static_cast<juce::Component*>(&slider), static_cast<juce::Component*>(&meterIn),
          static_cast<juce::Component*>(&volumeInLabel), static_cast<juce::Component*>(&referenceText),
          static_cast<juce::Component*>(&temperamentLabel), static_cast<juce::Component*>(&rootKeyLabel),
          static_cast<juce::Component*>(&transpositionLabel)})
        addAndMakeVisible(*c);
    picker->cancel.onClick = [this] { pickerCancelPressed(); };
    picker->done.onClick = [this] { pickerDonePressed(); };
    // Browsing changes the field alone; the tuner and the store wait for Done.
    picker->onPick = [this](int row) { valueOf(pickerType) = row; };
    // The picker is a child of the blocker, so one visibility switch serves both, and the blocker
    // keeps clicks from the controls behind it.
    blocker.addAndMakeVisible(*picker);
    addChildComponent(blocker);
    reloadSettings();
}

KeenpitchSettingsViewController::~KeenpitchSettingsViewController()
{
    stopTimer();
}

// The stored setting is an index into this list, so a new order would change what saved settings
// mean. A longer list also needs shortTemperaments and the clamp in reloadSettings extended.
juce::StringArray KeenpitchSettingsViewController::temperamentNames()
{
    return {"Equal", "Pythagorean", "Just Major", "1/4 Comma Mean Tone", "Kirnberger III", "Werckmeister III",
            "Young", "Kellner"};
}

// The tuner's note numbering, from A.
juce::StringArray KeenpitchSettingsViewController::rootKeyNames()
{
    juce::StringArray names;
    for (int note = 0; note < 12; ++note) names.add(TunerView::nameOf(note));
    return names;
}

// Starts six semitones below C: index noTransposition, 6, has to be C, and the last row, F, is
// five above it.
juce::StringArray KeenpitchSettingsViewController::transpositionNames()
{
    return {"F#", "G", "Ab", "A", "Bb", "B", "C", "C#", "D", "Eb", "E", "F"};
}

void KeenpitchSettingsViewController::reloadSettings()
{
    const std::pair<const char*, Platform::DefaultsValue> missing[] = {
        {rootKeyKey, std::int64_t(defaultRootKey)},
        {transpositionKey, std::int64_t(noTransposition)},
        {referenceKey, double(defaultReference)},
        {sensitivityKey, double(defaultSensitivity)}};
    // Only absent keys are written, so a saved value survives.
    for (const auto& [key, value] : missing)
        if (!store.objectForKey(key)) store.set(key, value);
    sensitivity = juce::jlimit(0.0f, 1.0f, float(store.doubleForKey(sensitivityKey)));
    // The three rows are clamped because they index the name lists: a stored root key of 15
    // becomes 11 instead of running past the 12 names.
    temperament = juce::jlimit(0, 7, int(store.integerForKey(temperamentKey)));
    rootKey = juce::jlimit(0, 11, int(store.integerForKey(rootKeyKey)));
    transposition = juce::jlimit(0, 11, int(store.integerForKey(transpositionKey)));
    reference = float(store.doubleForKey(referenceKey));
    if (target != nullptr)
    {
        target->setTunerSensitivity(sensitivity);
        target->setTunerReferenceValue(reference);
        target->setTunerTemperament(temperament);
        target->setTunerRootKey(rootKey);
        target->setTunerTransposition(transposition - noTransposition);
    }
    showValues();
}

// Sets the controls from the fields without notifications; otherwise moving the slider here would
// call sensitivityTouched and write the store again.
void KeenpitchSettingsViewController::showValues()
{
    slider.setValue(sensitivity, juce::dontSendNotification);
    temperamentLabel.setButtonText(temperamentNames()[temperament]);
    rootKeyLabel.setButtonText(rootKeyNames()[rootKey]);
    transpositionLabel.setButtonText(transpositionText(transposition));
    referenceText.setText(juce::String(reference, 2), false);
    // Matches the refusal in displayPicker. hidePicker comes through here, so confirming another
    // temperament enables the button at once.
    rootKeyLabel.setEnabled(temperament != 0);
    applyVolumeLabel();
}

// Transposition row 8, temperament 2 and root key 3 give "T.D  JST(C)"; at row 6 the first part is
// left out.
juce::String KeenpitchSettingsViewController::getSettingsText() const
{
    const juce::String transposed =
        transposition != noTransposition ? "T." + transpositionNames()[transposition] + "  " : juce::String();
    return transposed + shortTemperaments[temperament] + "(" + rootKeyNames()[rootKey] + ")";
}

void KeenpitchSettingsViewController::applyVolumeLabel()
{
    // The slider's 0 to 1 reads as 0 to +40, so 0.25 shows "+10". Anything below 1 shows a plain
    // "0", where the format would print "+0" for 0.3.
    const double x = slider.getValue() * 40.0;
    volumeInLabel.setText(int(x) == 0 ? juce::String("0") : juce::String::formatted("%+1.0f", x),
                          juce::dontSendNotification);
}

// Runs as the slider moves, so it writes the store without the synchronize that referenceEdited
// and pickerDonePressed add.
void KeenpitchSettingsViewController::sensitivityTouched()
{
    sensitivity = float(slider.getValue());
    if (target != nullptr) target->setTunerSensitivity(sensitivity);
    applyVolumeLabel();
    store.set(sensitivityKey, double(sensitivity));
}

// An empty or out-of-range entry falls back to 440 Hz.
void KeenpitchSettingsViewController::referenceEdited()
{
    // Return, loss of focus and the opening of a picker can all lead here, so the steps may run
    // again on text already tidied: "442" becomes "442.00" and reads back as 442.
    reference = referenceOrDefault(referenceText.getText());
    referenceText.setText(juce::String(reference, 2), false);
    if (target != nullptr) target->setTunerReferenceValue(reference);
    store.set(referenceKey, double(reference));
    store.synchronize();
}

// Returns the field itself, so that the picker can write through it while rows are browsed and
// Cancel can put the old value back.
int& KeenpitchSettingsViewController::valueOf(Picker kind)
{
    switch (kind)
    {
    case Picker::temperament: return temperament;
    case Picker::rootKey: return rootKey;
    case Picker::transposition: break;
    }
    return transposition;
}

// The root key means nothing in equal temperament: its picker opens only in the others.
void KeenpitchSettingsViewController::displayPicker(Picker kind)
{
    if (kind == Picker::rootKey && temperament == 0) return;
    // Takes over a reference still being typed before the picker covers the field.
    if (referenceText.hasKeyboardFocus(true)) referenceEdited();
    // Kind and old value are set before show(), whose preselection can call onPick. That writes
    // valueOf(pickerType), so a stale kind would overwrite another setting.
    pickerType = kind;
    lastValue = valueOf(kind);
    // Both arrays follow the order of the Picker enum, which serves as their index.
    const char* titles[] = {"Temperament", "Root Key", "Transposition"};
    const juce::StringArray lists[] = {temperamentNames(), rootKeyNames(), transpositionNames()};
    blocker.setVisible(true);
    blocker.toFront(false);
    picker->show(titles[int(kind)], lists[int(kind)], kind == Picker::transposition, lastValue);
}

// The list counts transpositions from 0, the tuner from no change: row 8 is sent as 2, row 0 as
// -6. Without a target nothing is sent, and the stored value goes out with a later reloadSettings
// that has one.
void KeenpitchSettingsViewController::applyPicked(Picker kind, int value)
{
    if (target == nullptr) return;
    switch (kind)
    {
    case Picker::temperament: target->setTunerTemperament(value); break;
    case Picker::rootKey: target->setTunerRootKey(value); break;
    case Picker::transposition: target->setTunerTransposition(value - noTransposition); break;
    }
}

// The field already holds the row last browsed; Done sends it on and saves it. The keys follow the
// order of the Picker enum as well.
void KeenpitchSettingsViewController::pickerDonePressed()
{
    const int value = valueOf(pickerType);
    applyPicked(pickerType, value);
    const char* keys[] = {temperamentKey, rootKeyKey, transpositionKey};
    store.set(keys[int(pickerType)], std::int64_t(value));
    store.synchronize();
    hidePicker();
}

// Undoes the browsing. The store still has the old value, so only the field and the tuner get it
// back, and the field must have it before hidePicker shows the fields again.
void KeenpitchSettingsViewController::pickerCancelPressed()
{
    valueOf(pickerType) = lastValue;
    applyPicked(pickerType, lastValue);
    hidePicker();
}

void KeenpitchSettingsViewController::hidePicker()
{
    blocker.setVisible(false);
    showValues();
}

juce::ListBox& KeenpitchSettingsViewController::pickerList()
{
    return picker->list;
}

juce::Button& KeenpitchSettingsViewController::pickerDoneButton()
{
    return picker->done;
}

juce::Button& KeenpitchSettingsViewController::pickerCancelButton()
{
    return picker->cancel;
}

juce::String KeenpitchSettingsViewController::pickerTitle() const
{
    return picker->title.getText();
}

// The input meter runs while the panel is on screen.
void KeenpitchSettingsViewController::visibilityChanged()
{
    // isShowing also needs the parents to be visible. At 40 ms the meter is read about 25 times a
    // second.
    if (isShowing())
        startTimer(meterMilliseconds);
    else
        stopTimer();
}

void KeenpitchSettingsViewController::timerCallback()
{
    meterIn.setValue(target != nullptr ? target->getMeterInValue() : 0.0f);
}

void KeenpitchSettingsViewController::resized()
{
    auto area = getLocalBounds().withSizeKeepingCentre(juce::jmin(getWidth(), column), getHeight()).reduced(12);
    // Cuts the next row off the top and keeps 8 of its height as the gap below, so row(40) gives a
    // control 32 high. The order of the calls is the order on screen.
    const auto row = [&area](int h) { return area.removeFromTop(h).withTrimmedBottom(8); };
    sensitivityCaption.setBounds(row(28));
    auto sense = row(40);
    volumeInLabel.setBounds(sense.removeFromRight(44));
    slider.setBounds(sense);
    meterIn.setBounds(row(18));
    referenceCaption.setBounds(row(28));
    referenceText.setBounds(row(40));
    for (juce::Button* b : {&temperamentLabel, &rootKeyLabel, &transpositionLabel}) b->setBounds(row(48));
    blocker.setBounds(getLocalBounds());
    // The picker takes the lowest 216 + 44 = 260 of the panel, in a centred column at most 320
    // wide.
    picker->setBounds(getLocalBounds().withSizeKeepingCentre(juce::jmin(getWidth(), column), getHeight())
                          .removeFromBottom(pickerHeight + barHeight));
}
