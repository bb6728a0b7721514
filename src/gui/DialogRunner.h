#pragma once

#include <functional>

class QDialog;

namespace gw::gui {

// Modal dialogs of the programs run through here, so that a test can fill one in and answer
// it instead of waiting on it. Returns the dialog's result.
int runDialog(QDialog& dialog);

// Test hook: each dialog goes to the driver instead of being shown; the driver closes it (or
// leaves it rejected). An empty driver restores showing.
void setDialogDriver(std::function<void(QDialog&)> driver);

} // namespace gw::gui
