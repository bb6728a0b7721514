#include "CopyRuleDialog.h"

#include "gui/DialogButtons.h"
#include "gui/DialogSize.h"
#include "gui/Dialogs.h"

#include <QDialogButtonBox>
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
    form->addRow(gui::closingButtons(this, QStringLiteral("确定"), QStringLiteral("取消"), [this] { confirm(); }));
    gui::resizeToWidth(this, 420);
}

QString CopyRuleDialog::newName() const
{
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
