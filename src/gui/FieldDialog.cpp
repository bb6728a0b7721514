#include "FieldDialog.h"

#include "DialogButtons.h"
#include "Dialogs.h"
#include "Text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace gw::gui {

FieldDialog::FieldDialog(const QString& title, std::vector<Choice> choices, QWidget* parent)
    : QDialog(parent)
    , m_choices(std::move(choices))
{
    setWindowTitle(title);
    auto* form = new QFormLayout(this);
    form->addRow(Ui::tr("字段名称："), m_name = new QLineEdit);
    if (!m_choices.empty()) {
        form->addRow(Ui::tr("数值设定："), m_value = new QLineEdit);
        m_kind = new QComboBox;
        for (const auto& choice : m_choices)
            m_kind->addItem(choice.caption);
        form->addRow(Ui::tr("使用变量："), m_kind);
        form->addRow(m_explanation = new QLabel);
        m_explanation->setWordWrap(true);
        m_explanation->setText(m_choices.front().explanation);
        connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index < 0 || index >= static_cast<int>(m_choices.size()))
                return;
            const Choice& choice = m_choices[static_cast<std::size_t>(index)];
            m_value->setText(choice.value);
            m_explanation->setText(choice.explanation);
        });
    }
    form->addRow(closingButtons(this, Ui::tr("确定"), Ui::tr("取消"), [this] { confirm(); }));
}

void FieldDialog::setField(const QString& name, const QString& value)
{
    m_name->setText(name);
    if (!m_value)
        return;
    int chosen = 0;
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        if (!m_choices[i].value.isEmpty() && m_choices[i].value == value)
            chosen = static_cast<int>(i);
    }
    m_kind->setCurrentIndex(chosen);
    m_value->setText(value); // after the choice, which puts its own value
}

int FieldDialog::kind() const
{
    if (!m_kind || m_kind->currentIndex() < 0)
        return -1;
    return m_choices[static_cast<std::size_t>(m_kind->currentIndex())].kind;
}

void FieldDialog::confirm()
{
    if (m_name->text().trimmed().isEmpty()) {
        Dialogs::error(this, Ui::tr("请填写字段名称。"));
        return;
    }
    accept();
}

} // namespace gw::gui
