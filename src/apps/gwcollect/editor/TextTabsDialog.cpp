#include "TextTabsDialog.h"
#include "gui/Text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

TextTabsDialog::TextTabsDialog(const QString& caption, const QString& heading,
                               const std::vector<std::pair<QString, QString>>& tabs, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(heading));
    m_tabs = new QTabWidget;
    for (const auto& [name, text] : tabs) {
        auto* view = new QPlainTextEdit(text);
        view->setReadOnly(true);
        m_tabs->addTab(view, name);
    }
    layout->addWidget(m_tabs, 1);
    auto* close = new QPushButton(gui::Ui::tr("关闭"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    resize(640, 480);
}

// The first tab with this name wins; an unknown name gives an empty string, just like an empty
// text.
QString TextTabsDialog::tabText(const QString& name) const
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->tabText(i) == name)
            return static_cast<QPlainTextEdit*>(m_tabs->widget(i))->toPlainText();
    }
    return {};
}

} // namespace gw::gwcollect
