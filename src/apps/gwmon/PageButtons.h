#pragma once

#include <QHBoxLayout>
#include <QPushButton>

namespace gw::gwmon {

// The buttons every page of the monitor window ends with.
struct PageButtons
{
    QPushButton* settings = nullptr;
    QPushButton* hide = nullptr;
    QPushButton* exit = nullptr;

    // Adds "系统设置", "隐藏" and "退出程序" to the row, in the page's order.
    static QPushButton* make(QHBoxLayout* row, const QString& text, const QString& hint = {})
    {
        auto* button = new QPushButton(text);
        if (!hint.isEmpty())
            button->setToolTip(hint);
        row->addWidget(button);
        return button;
    }
};

} // namespace gw::gwmon
