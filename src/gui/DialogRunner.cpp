#include "DialogRunner.h"

#include <QDialog>

namespace gw::gui {

namespace {

std::function<void(QDialog&)>& driver()
{
    static std::function<void(QDialog&)> current;
    return current;
}

} // namespace

int runDialog(QDialog& dialog)
{
    if (!driver())
        return dialog.exec();
    dialog.setResult(QDialog::Rejected);
    // A copy: the driver may open a nested dialog that replaces it.
    const auto drive = driver();
    drive(dialog);
    return dialog.result();
}

void setDialogDriver(std::function<void(QDialog&)> driver_)
{
    driver() = std::move(driver_);
}

} // namespace gw::gui
