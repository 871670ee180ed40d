/*
 * Builds a scrolling grid of knobs and switches for the parameters the core lists for one section,
 * and keeps it in step with the rig. A turned control goes through changed to the core, and the
 * core's notification comes back to follow, which refreshes the cell. A new model, or a parameter
 * that hides others, replaces all the cells through build, so pointers to controls last only until
 * then. Holding a control starts MIDI learn for its parameter.
 */
#include "ui/main/live/LiveParametersPage.h"

#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnob.h"

namespace
{
namespace names = Platform::Notifications;

struct Geometry
{
    int cellWidth, cellHeight, control, text;
};

Geometry geometryOf(Idiom idiom)
{
    return idiom == Idiom::tablet ? Geometry{120, 130, 56, 18} : Geometry{80, 92, 44, 13};
}
} // namespace

// One control with its name above and its display text below; a plain number runs over its display range.
struct LiveParametersPage::Cell
{
    ParamId id;
    std::unique_ptr<UXButton> control;
    juce::Label name, text;
    float lowest = 0.0f, highest = 1.0f;
    bool plainNumber = false;

    // build sets plainNumber only when highest is above lowest, so the division has a range to
    // work with. Between 20 and 220 a value of 120 sits at 0.5.
    float toControl(float value) const { return plainNumber ? (value - lowest) / (highest - lowest) : value; }
    float fromControl(float position) const
    {
        // The result is rounded to a whole number: at 0.333 on a range of 20 to 220, 86.6 becomes
        // 87.
        return plainNumber ? std::round(lowest + position * (highest - lowest)) : position;
    }
};

LiveParametersPage::LiveParametersPage(AppManager& app, Section section, Idiom shownIdiom)
    : core(app), rigSection(section), idiom(shownIdiom)
{
    // false keeps the viewport from deleting content, which is a member of the page.
    viewport.setViewedComponent(&content, false);
    viewport.setScrollBarsShown(true, false);
    addAndMakeVisible(viewport);
    build();
    observers.observe(names::Engine::modelParameterChanged, this, &LiveParametersPage::follow);
    observers.observe(names::Core::modelChanged,
                      [this](const Platform::Notification& n)
                      {
                          if (n.userInfo.get(names::Engine::sectionIndex, -1) == index(rigSection)) build();
                      });
}

LiveParametersPage::~LiveParametersPage() = default;

void LiveParametersPage::build()
{
    // content does not own the children; the cells do, and clearing them destroys the controls, so
    // build must not run inside a control's own callback.
    content.removeAllChildren();
    cells.clear();
    const SectionView view = core.section(rigSection);
    const float fontSize = float(geometryOf(idiom).text) - 2.0f;
    for (const int parameter : core.getParametersToShowInLiveMode(rigSection))
    {
        auto cell = std::make_unique<Cell>();
        cell->id = ParamId(parameter);
        cell->lowest = view.displayMin(cell->id);
        cell->highest = view.displayMax(cell->id);
        cell->plainNumber = view.holdsPlainNumber(cell->id) && cell->highest > cell->lowest;
        if (view.isSwitch(cell->id))
        {
            auto toggle = std::make_unique<UXSwitch>();
            toggle->setImage(UXButton::State::normal, ImageStore::shared().imageNamed("ToggleOff"));
            toggle->setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed("ToggleOn"));
            cell->control = std::move(toggle);
        }
        else
        {
            auto knob = std::make_unique<UXKnob>();
            knob->useMappedImagesWithSample("KnobSample", "KnobFilm", true);
            cell->control = std::move(knob);
        }
        UXButton& control = *cell->control;
        control.setTag(parameter);
        // Set before onValueChanged is attached, so filling in the value cannot send it back to
        // the core.
        control.setValue(cell->toControl(view.value(cell->id)));
        control.onValueChanged = [this, raw = cell.get()] { changed(*raw); };
        control.setTimerAction([this, parameter] { learn(parameter); }, holdToLearnSeconds);
        for (juce::Label* label : {&cell->name, &cell->text})
        {
            label->setJustificationType(juce::Justification::centred);
            label->setFont(appFont(fontSize, label == &cell->name));
            label->setColour(juce::Label::textColourId, juce::Colours::white);
            label->setInterceptsMouseClicks(false, false);
            content.addAndMakeVisible(*label);
        }
        cell->name.setText(core.getLiveModelParameterName({rigSection, cell->id}),
                           juce::dontSendNotification);
        cell->text.setText(core.getLiveModelParameterDisplayText({rigSection, cell->id}),
                           juce::dontSendNotification);
        content.addAndMakeVisible(control);
        cells.push_back(std::move(cell));
    }
    // New cells have no bounds yet, and a rebuild does not resize the page.
    layOut();
}

void LiveParametersPage::changed(Cell& cell)
{
    // The text is left alone here; follow updates it when the change is notified.
    core.apply(ParameterChange::set({rigSection, cell.id}, cell.fromControl(cell.control->value())));
}

void LiveParametersPage::follow(const Platform::Notification& n)
{
    if (n.userInfo.get(names::Engine::sectionIndex, -1) != index(rigSection)) return;
    const int parameter = int(n.userInfo.get(names::Engine::parameter, -1));
    if (core.doesModelParameterHideOtherParameters({rigSection, ParamId(parameter)}))
    {
        // This may run inside the callback of the very control that changed, which build would
        // destroy, so the rebuild waits for the message loop. The safe pointer covers a page
        // deleted before then.
        juce::MessageManager::callAsync(
            [self = SafePointer<LiveParametersPage>(this)]
            {
                if (self) self->build();
            });
        return;
    }
    Cell* cell = cellOf(parameter);
    if (!cell) return;
    const SectionView view = core.section(rigSection);
    cell->control->setValue(cell->toControl(view.value(cell->id)));
    cell->control->repaint();
    cell->text.setText(core.getLiveModelParameterDisplayText({rigSection, cell->id}),
                       juce::dontSendNotification);
}

void LiveParametersPage::learn(int parameter)
{
    Controllers& midi = core.midiManager();
    // A learn already under way is left as it is, so a second hold does not redirect it.
    if (midi.midiLearnActive()) return;
    midi.midiLearnStartSection(index(rigSection),
                               core.getMidiLearnLiveModelParameter({rigSection, ParamId(parameter)}).value);
}

LiveParametersPage::Cell* LiveParametersPage::cellOf(int parameter) const
{
    for (const auto& cell : cells)
        if (cell->id.value == parameter) return cell.get();
    return nullptr;
}

std::vector<UXButton*> LiveParametersPage::controls() const
{
    std::vector<UXButton*> found;
    for (const auto& cell : cells)
        found.push_back(cell->control.get());
    return found;
}

UXButton* LiveParametersPage::control(int parameter) const
{
    const Cell* cell = cellOf(parameter);
    return cell ? cell->control.get() : nullptr;
}

juce::String LiveParametersPage::nameOf(int parameter) const
{
    const Cell* cell = cellOf(parameter);
    return cell ? cell->name.getText() : juce::String();
}

juce::String LiveParametersPage::displayTextOf(int parameter) const
{
    const Cell* cell = cellOf(parameter);
    return cell ? cell->text.getText() : juce::String();
}

void LiveParametersPage::resized()
{
    // layOut reads the viewport's visible size, so its bounds come first.
    viewport.setBounds(getLocalBounds());
    layOut();
}

void LiveParametersPage::layOut()
{
    const Geometry g = geometryOf(idiom);
    // The width is at least one cell. With 375 visible points on a phone, seven cells make four
    // columns and two rows, with 27 points at the left; cell 5 lands in column 1 of row 1, at x
    // 107, y 92.
    const int width = std::max(viewport.getMaximumVisibleWidth(), g.cellWidth);
    const int columns = std::max(1, width / g.cellWidth);
    const int rows = (int(cells.size()) + columns - 1) / columns;
    const int left = (width - columns * g.cellWidth) / 2;
    content.setSize(width, std::max(rows * g.cellHeight, viewport.getMaximumVisibleHeight()));
    for (size_t i = 0; i < cells.size(); ++i)
    {
        Cell& cell = *cells[i];
        juce::Rectangle<int> area(left + int(i) % columns * g.cellWidth, int(i) / columns * g.cellHeight,
                                  g.cellWidth, g.cellHeight);
        // The name and the text are cut from the cell first and the control is centred in the
        // rest: 92 - 2 x 13 = 66 points on a phone, for a control 44 high.
        cell.name.setBounds(area.removeFromTop(g.text));
        cell.text.setBounds(area.removeFromBottom(g.text));
        const bool knob = dynamic_cast<UXKnob*>(cell.control.get()) != nullptr;
        const juce::Point<int> size =
            knob ? juce::Point<int>(g.control, g.control) : juce::Point<int>(g.control * 2 / 3, g.control);
        cell.control->setBounds(juce::Rectangle<int>(size.x, size.y).withCentre(area.getCentre()));
    }
}

void LiveParametersPage::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(12, 12, 12));
}
