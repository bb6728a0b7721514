/*
 * Asks for the name under which a rule is to be copied. The new name starts out equal to the
 * source, so pressing OK without editing is refused by confirm, which closes the dialog only for a
 * name that passes both checks.
 */
#include "CopyRuleDialog.h"

#include "gui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace gw::gwcollect {

CopyRuleDialog::CopyRuleDialog(const QString& source, QWidget* parent)
    : QDialog(parent)
    , m_source(source)
{
    setWindowTitle(QStringLiteral("规则复制"));
    auto* form = new QFormLayout(this);
    auto* fixed = new QLineEdit(source);
    fixed->setReadOnly(true);
    form->addRow(QStringLiteral("源规则名称："), fixed);
    form->addRow(QStringLiteral("新规则名称："), m_newName = new QLineEdit(source));
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    // Goes to confirm rather than accept, since accept would close the dialog unchecked.
    connect(ok, &QPushButton::clicked, this, &CopyRuleDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, sizeHint().height());
}

QString CopyRuleDialog::newName() const
{
    // Trimmed here so that the checks in confirm and the caller see the same text: " a " counts as
    // "a".
    return m_newName->text().trimmed();
}

void CopyRuleDialog::confirm()
{
    if (newName().isEmpty()) {
        gui::Dialogs::error(this, QStringLiteral("规则名称不能为空，请修改新规则名称"));
        return;
    }
    if (newName() == m_source) {
        gui::Dialogs::error(this, QStringLiteral("规则名称冲突，请修改新规则名称"));
        return;
    }
    accept();
}

} // namespace gw::gwcollect
