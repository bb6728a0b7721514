#include "PreviewDialog.h"

#include "gui/Text.h"
#include "gui/WebTextView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

PreviewDialog::PreviewDialog(const QString& html, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(gui::Ui::tr("内容预览"));
    m_browser = new gui::WebTextView;
    auto* quit = new QPushButton(gui::Ui::tr("退出"));
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    resize(640, 480);
    m_browser->showPage(html);
}

} // namespace gw::gwcollect
