/*
 * Asks for one login field as a name and a value, where the value is either fixed text or the
 * {default} marker. The constructor picks the radio button that fits the value passed in; after
 * that the two buttons act only by rewriting the value box, so that box always shows what was set.
 */
#include "LoginFieldDialog.h"

#include "gui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace gw::gwcollect {

LoginFieldDialog::LoginFieldDialog(const QString& name, const QString& value, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("增加字段"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("字段名称："), m_name = new QLineEdit(name));
    form->addRow(QStringLiteral("数值设定："), m_value = new QLineEdit(value));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_constant = new QRadioButton(QStringLiteral("常数值")));
    kinds->addWidget(m_default = new QRadioButton(QStringLiteral("使用默认值")));
    kinds->addStretch();
    (value == QStringLiteral("{default}") ? m_default : m_constant)->setChecked(true);
    form->addRow(QStringLiteral("使用变量："), kinds);
    // The clicked signal answers the user only, not setChecked() from code, so choosing a button
    // in code cannot wipe the value.
    connect(m_constant, &QRadioButton::clicked, m_value, &QLineEdit::clear);
    connect(m_default, &QRadioButton::clicked, this, [this] { m_value->setText(QStringLiteral("{default}")); });
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, &LoginFieldDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void LoginFieldDialog::confirm()
{
    // A name of blanks counts as empty, but the text in the box stays as typed.
    if (m_name->text().trimmed().isEmpty()) {
        gui::Dialogs::notice(this, QStringLiteral("请填写字段名称。"));
        return;
    }
    accept();
}

} // namespace gw::gwcollect
