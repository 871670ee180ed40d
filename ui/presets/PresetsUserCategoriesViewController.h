#pragma once

#include "ui/presets/PresetsUserTableViewController.h"

// The user's categories: a tap opens the category's presets, or in edit mode asks for its new name; the
// plus button asks for a new category. A name the list already holds is refused with "Name already in use".
class PresetsUserCategoriesViewController final : public PresetsUserTableViewController
{
public:
    explicit PresetsUserCategoriesViewController(Idiom idiom);

    PresetsBarButton& addButton() { return add; }
    void addPressed();

private:
    std::vector<std::string> readList() const override;
    void deleteItem(int row) override;
    void rowTapped(int row) override;
    // Whether the list holds the name, telling the user so.
    bool nameInUse(const std::string& name) const;
    static void displayNameInUseAlert();

    PresetsBarButton add{"Presets_PlusOff", "Presets_PlusOn", 28, 26};
};
