#include "CopyRuleDialog.h"

#include "gui/DialogButtons.h"
#include "gui/DialogSize.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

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
    setWindowTitle(gui::Ui::tr("规则复制"));
    auto* form = new QFormLayout(this);
    auto* fixed = new QLineEdit(source);
    fixed->setReadOnly(true);
    form->addRow(gui::Ui::tr("源规则名称："), fixed);
    form->addRow(gui::Ui::tr("新规则名称："), m_newName = new QLineEdit(source));
    form->addRow(gui::closingButtons(this, gui::Ui::tr("确定"), gui::Ui::tr("取消"), [this] { confirm(); }));
    gui::resizeToWidth(this, 420);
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
        gui::Dialogs::error(this, gui::Ui::tr("规则名称不能为空，请修改新规则名称"));
        return;
    }
    if (newName() == m_source) {
        gui::Dialogs::error(this, gui::Ui::tr("规则名称冲突，请修改新规则名称"));
        return;
    }
    accept();
}

} // namespace gw::gwcollect
