#include "PairDialog.h"

#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "gui/DialogButtons.h"
#include "gui/DialogSize.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gw::gwcollect {

PairDialog::PairDialog(const QString& pattern, const QString& replacement, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(gui::Ui::tr("增加一条正则过滤规则"));
    auto* form = new QFormLayout(this);
    form->addRow(gui::Ui::tr("匹配表达式："), m_pattern = new QLineEdit(pattern));
    form->addRow(QString(), m_error = new QLabel);
    form->addRow(gui::Ui::tr("替换表达式："), m_replacement = new QLineEdit(replacement));
    m_error->setStyleSheet(QStringLiteral("color: #b00020"));
    m_error->setWordWrap(true);
    form->addRow(gui::Ui::tr("测试结果："),
                 m_trial = new QLabel(gui::Ui::tr("先在“规则信息测试”里取一个页面，这里就能试一试。")));
    m_trial->setWordWrap(true);
    m_trial->setTextFormat(Qt::PlainText);
    form->addRow(gui::closingButtons(this, gui::Ui::tr("确定"), gui::Ui::tr("取消"), [this] { confirm(); }));
    connect(m_pattern, &QLineEdit::textChanged, this, &PairDialog::checkPattern);
    connect(m_pattern, &QLineEdit::textChanged, this, &PairDialog::tryOnSample);
    connect(m_replacement, &QLineEdit::textChanged, this, &PairDialog::tryOnSample);
    checkPattern();
    gui::resizeToWidth(this, 480);
}

void PairDialog::setSample(const QString& page)
{
    m_sample = page.toStdString();
    tryOnSample();
}

void PairDialog::tryOnSample()
{
    if (m_sample.empty())
        return;
    const std::string pattern = m_pattern->text().toStdString();
    if (pattern.empty() || !m_error->text().isEmpty()) {
        m_trial->clear();
        return;
    }
    try {
        const text::Regex regex(pattern);
        int matches = 0;
        std::string first;
        regex.forEachMatch(m_sample, [&](const text::RegexMatch& match) {
            if (matches++ == 0)
                first = std::string(match.group(0));
            return true;
        });
        if (matches == 0) {
            m_trial->setText(gui::Ui::tr("测试页面上没有匹配的内容。"));
            return;
        }
        const std::string replaced = text::regexReplace(pattern, first, m_replacement->text().toStdString(), true);
        const auto shortened = [](const std::string& text) {
            const QString shown = QString::fromStdString(text).simplified();
            return shown.size() > 60 ? shown.left(60) + QStringLiteral("…") : shown;
        };
        m_trial->setText(gui::Ui::tr("测试页面上匹配 %1 处；第一处“%2”替换为“%3”")
                             .arg(matches)
                             .arg(shortened(first), shortened(replaced)));
    } catch (const std::exception&) {
        m_trial->clear();
    }
}

QString PairDialog::pattern() const
{
    return m_pattern->text();
}

QString PairDialog::replacement() const
{
    return m_replacement->text();
}

void PairDialog::checkPattern()
{
    m_error->clear();
    if (m_pattern->text().isEmpty())
        return;
    try {
        text::Regex(m_pattern->text().toStdString());
    } catch (const text::RegexError& error) {
        // The offset counts bytes; the user counts characters.
        const int at
            = QString::fromUtf8(QByteArray(m_pattern->text().toUtf8().left(static_cast<int>(error.offset())))).size();
        m_error->setText(gui::Ui::tr("第 %1 个字符处：%2").arg(at + 1).arg(QString::fromStdString(error.message())));
    }
}

void PairDialog::confirm()
{
    if (m_pattern->text().isEmpty()) {
        gui::Dialogs::error(this, gui::Ui::tr("匹配表达式尚未填写。"));
        return;
    }
    if (m_replacement->text().isEmpty()) {
        gui::Dialogs::error(this, gui::Ui::tr("替换表达式尚未填写。"));
        return;
    }
    // A pattern that does not compile would fail every article of the run.
    checkPattern();
    if (!m_error->text().isEmpty()) {
        gui::Dialogs::error(this, gui::Ui::tr("匹配表达式有错误，") + m_error->text());
        m_pattern->setFocus();
        return;
    }
    if (m_taken && m_taken(m_pattern->text())) {
        gui::Dialogs::error(this, gui::Ui::tr("该匹配表达式已在列表中，请修改那一行。"));
        return;
    }
    accept();
}

} // namespace gw::gwcollect
