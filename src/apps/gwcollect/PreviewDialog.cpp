/*
 * Shows a piece of HTML in a web text view, in a dialog that opens at 640 x 480 and has one button
 * to close it.
 */
#include "PreviewDialog.h"

#include "gui/WebTextView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

PreviewDialog::PreviewDialog(const QString& html, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("内容预览"));
    m_browser = new gui::WebTextView;
    auto* quit = new QPushButton(QStringLiteral("退出"));
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    // The stretch gives the view the extra height when the dialog grows.
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    resize(640, 480);
    m_browser->showPage(html);
}

} // namespace gw::gwcollect
