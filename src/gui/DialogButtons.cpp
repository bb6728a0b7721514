#include "DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace gw::gui {

QDialogButtonBox* closingButtons(QDialog* dialog, const QString& okText, const QString& cancelText,
                                 std::function<void()> confirm)
{
    auto* box = new QDialogButtonBox(cancelText.isEmpty() ? QDialogButtonBox::Ok
                                                          : QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setText(okText);
    if (!cancelText.isEmpty())
        box->button(QDialogButtonBox::Cancel)->setText(cancelText);
    if (confirm)
        QObject::connect(box, &QDialogButtonBox::accepted, dialog, std::move(confirm));
    else
        QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace gw::gui
