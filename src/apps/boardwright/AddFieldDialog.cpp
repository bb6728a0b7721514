#include "AddFieldDialog.h"

#include "gui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gw::boardwright {

const AddFieldDialog::Choice AddFieldDialog::kChoices[8] = {
    { "常数值", 0, "", "提交时使用这里填写的值。" },
    { "使用默认值", 1, "{parsdefault}", "提交时使用页面中这个字段的值（如校验码）。" },
    { "用户名", 2, "{username}", "提交时使用发帖账号的用户名。" },
    { "密码", 2, "{password}", "提交时使用发帖账号的密码。" },
    { "内容标题", 2, "{ttitle}", "提交时使用文章的标题。" },
    { "内容信息", 2, "{tcontent}", "提交时使用文章的正文。" },
    { "版块ID", 2, "{fid}", "提交时使用发帖版块的ID。" },
    { "主题ID", 2, "{tid}", "提交时使用回复主题的ID。" },
};

AddFieldDialog::AddFieldDialog(bool withValue, QWidget* parent)
    : QDialog(parent)
    , m_withValue(withValue)
{
    setWindowTitle(withValue ? QStringLiteral("增加字段") : QStringLiteral("添加字段"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("字段名称："), m_name = new QLineEdit);
    if (withValue) {
        form->addRow(QStringLiteral("数值设定："), m_value = new QLineEdit);
        m_kind = new QComboBox;
        for (const auto& choice : kChoices)
            m_kind->addItem(QString::fromUtf8(choice.caption));
        form->addRow(QStringLiteral("使用变量："), m_kind);
        form->addRow(m_explanation = new QLabel);
        m_explanation->setWordWrap(true);
        connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index < 0 || index >= 8)
                return;
            m_value->setText(QString::fromUtf8(kChoices[index].value));
            m_explanation->setText(QString::fromUtf8(kChoices[index].explanation));
        });
        m_explanation->setText(QString::fromUtf8(kChoices[0].explanation));
    }
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, &AddFieldDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int AddFieldDialog::kind() const
{
    // A login field added by hand names a custom value.
    return m_kind ? kChoices[std::clamp(m_kind->currentIndex(), 0, 7)].kind : 4;
}

void AddFieldDialog::confirm()
{
    if (m_name->text().trimmed().isEmpty()) {
        gui::Dialogs::error(this, QStringLiteral("请填写字段名称。"));
        return;
    }
    accept();
}

} // namespace gw::boardwright
