#pragma once

#include <QDialogButtonBox>
#include <QString>

#include "Text.h"
#include <functional>

class QDialog;
class QDialogButtonBox;

namespace gw::gui {

// The row that closes a dialog, in the platform's order and the suite's words ("确定"/"取消",
// or what the dialog calls them): the first button runs confirm, which accepts the dialog when
// none is given; the second rejects it and is left out when its text is empty.
QDialogButtonBox* closingButtons(QDialog* dialog, const QString& okText = Ui::tr("确定"),
                                 const QString& cancelText = Ui::tr("取消"), std::function<void()> confirm = {});

} // namespace gw::gui
