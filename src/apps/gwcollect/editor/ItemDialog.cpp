#include "ItemDialog.h"

#include "FlagBox.h"
#include "gui/DialogButtons.h"
#include "gui/DialogSize.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

// A stored index out of range is pulled to the nearest entry: 5 with two texts selects 1. texts
// must not be empty, because std::clamp needs an upper bound no lower than the lower one.
QComboBox* choices(const QStringList& texts, int current)
{
    auto* box = new QComboBox;
    box->addItems(texts);
    box->setCurrentIndex(std::clamp(current, 0, static_cast<int>(texts.size()) - 1));
    return box;
}

} // namespace

model::ProcessingItem ItemDialog::newItem(int kind)
{
    model::ProcessingItem item;
    item.action = kind;
    item.matchCount = true;
    item.replaceInfo = true;
    item.toUbb = true;
    return item;
}

QString ItemDialog::kindName(int kind)
{
    switch (kind) {
    case kReplace:
        return gui::Ui::tr("替换元素");
    case kInsert:
        return gui::Ui::tr("插入元素");
    case kFilter:
        return gui::Ui::tr("过滤元素");
    default:
        return gui::Ui::tr("引用元素");
    }
}

ItemDialog::ItemDialog(model::ProcessingItem item, const std::vector<std::string>& postFieldNames, QWidget* parent)
    : QDialog(parent)
    , m_item(std::move(item))
{
    const int kind = std::clamp(m_item.action, 0, 3);
    setWindowTitle(kindName(kind) + gui::Ui::tr("修改"));
    auto* form = new QFormLayout;
    form->addRow(gui::Ui::tr("元素名称："), m_name = new QLineEdit(QString::fromStdString(m_item.name)));
    form->addRow(gui::Ui::tr("元素前缀："), m_prefix = new QLineEdit(QString::fromStdString(m_item.prefix)));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const QStringList scopes { gui::Ui::tr("作用于标题"), gui::Ui::tr("作用于正文") };

    if (kind == kQuote) {
        m_target = new QComboBox;
        m_target->setEditable(true);
        for (const auto& name : postFieldNames)
            m_target->addItem(QString::fromStdString(name));
        m_target->setCurrentText(QString::fromStdString(m_item.fieldName));
        form->addRow(gui::Ui::tr("引用目标："), m_target);
        form->addRow(gui::Ui::tr("元素起始字符串："), bind(0, "StartStr", &model::ProcessingItem::start));
        form->addRow(gui::Ui::tr("元素结束字符串："), bind(0, "EndStr", &model::ProcessingItem::end));
        QCheckBox* fixed = constBox(0);
        fixed->setToolTip(gui::Ui::tr("选中后将使用元素起始字符串中的信息作为本元素内容。"));
        form->addRow(QString(), fixed);
        layout->addWidget(m_tags = FlagBox::clearTags());
        m_tags->load(m_item.clearTags);
        layout->addWidget(m_ubb = new QCheckBox(gui::Ui::tr("UBB转换")));
        m_ubb->setChecked(m_item.toUbb);
    } else {
        form->addRow(gui::Ui::tr("作用范围："), m_scope = choices(scopes, m_item.scope));
        QStringList types;
        QString fixedTab;
        QString dynamicTab;
        if (kind == kReplace) {
            types = { gui::Ui::tr("固定字符串替换"), gui::Ui::tr("动态内容替换") };
            fixedTab = gui::Ui::tr("固定字符串替换");
            dynamicTab = gui::Ui::tr("动态字符串替换");
        } else if (kind == kInsert) {
            types = { gui::Ui::tr("固定字符串插入"), gui::Ui::tr("动态内容插入") };
            fixedTab = types[0];
            dynamicTab = types[1];
        } else {
            types = { gui::Ui::tr("固定字符串过滤"), gui::Ui::tr("动态内容过滤") };
            fixedTab = types[0];
            dynamicTab = types[1];
        }
        form->addRow(gui::Ui::tr("信息类型："), m_type = choices(types, m_item.mode));
        if (kind == kInsert) {
            m_position = choices({ gui::Ui::tr("开头"), gui::Ui::tr("结尾") }, m_item.insertAt);
            form->addRow(gui::Ui::tr("插入位置："), m_position);
        }
        m_tabs = new QTabWidget;
        layout->addWidget(m_tabs);
        auto* fixed = new QFormLayout(addTab(fixedTab));
        auto* dynamic = new QVBoxLayout(addTab(dynamicTab));
        const auto pairGroup = [&](const QString& title, const char* start, const char* end,
                                   std::string model::ProcessingItem::*startMember,
                                   std::string model::ProcessingItem::*endMember, bool withConst) {
            auto* group = new QGroupBox(title);
            auto* rows = new QFormLayout(group);
            rows->addRow(gui::Ui::tr("元素起始字符串："), bind(1, start, startMember));
            rows->addRow(gui::Ui::tr("元素结束字符串："), bind(1, end, endMember));
            if (withConst)
                rows->addRow(QString(), constBox(1));
            dynamic->addWidget(group);
        };
        if (kind == kReplace) {
            fixed->addRow(gui::Ui::tr("替换字符串："), bind(0, "StartStr", &model::ProcessingItem::start));
            fixed->addRow(gui::Ui::tr("替换为："), bind(0, "EndStr", &model::ProcessingItem::end));
            pairGroup(gui::Ui::tr("替换字符串："), "StartStr", "EndStr", &model::ProcessingItem::start,
                      &model::ProcessingItem::end, true);
            pairGroup(gui::Ui::tr("替换为："), "PGDStartStr", "PGDEndStr", &model::ProcessingItem::anchorStart,
                      &model::ProcessingItem::anchorEnd, false);
        } else if (kind == kInsert) {
            fixed->addRow(gui::Ui::tr("插入字符串："), bind(0, "StartStr", &model::ProcessingItem::start));
            pairGroup(gui::Ui::tr("插入字符串："), "StartStr", "EndStr", &model::ProcessingItem::start,
                      &model::ProcessingItem::end, true);
            pairGroup(gui::Ui::tr("指定HTML文本中某个字符串，并在之前或之后插入指定信息："), "PGDStartStr", "PGDEndStr",
                      &model::ProcessingItem::anchorStart, &model::ProcessingItem::anchorEnd, false);
        } else {
            fixed->addRow(gui::Ui::tr("过滤字符串："), bind(0, "StartStr", &model::ProcessingItem::start));
            pairGroup(gui::Ui::tr("过滤字符串："), "StartStr", "EndStr", &model::ProcessingItem::start,
                      &model::ProcessingItem::end, true);
        }
        dynamic->addStretch();
        m_tabs->setCurrentIndex(m_type->currentIndex());
        connect(m_type, &QComboBox::currentIndexChanged, m_tabs, &QTabWidget::setCurrentIndex);
        connect(m_tabs, &QTabWidget::currentChanged, m_type, &QComboBox::setCurrentIndex);
    }

    layout->addWidget(gui::closingButtons(this, gui::Ui::tr("确定"), gui::Ui::tr("退出"), [this] { confirm(); }));
    gui::resizeToWidth(this, 520);
}

QWidget* ItemDialog::addTab(const QString& title)
{
    auto* page = new QWidget;
    m_tabs->addTab(page, title);
    return page;
}

QLineEdit* ItemDialog::bind(int tab, const char* name, std::string model::ProcessingItem::*member)
{
    auto* edit = new QLineEdit(QString::fromStdString(m_item.*member));
    m_bound.push_back({ tab, name, edit, member });
    return edit;
}

QCheckBox* ItemDialog::constBox(int tab)
{
    auto* box = new QCheckBox(gui::Ui::tr("固定文本"));
    box->setChecked(m_item.literal);
    m_const.push_back({ tab, box });
    return box;
}

int ItemDialog::currentTab() const
{
    // Quote items have no tab widget; 0 matches the number their fields were bound with.
    return m_tabs ? m_tabs->currentIndex() : 0;
}

QLineEdit* ItemDialog::field(const char* name) const
{
    for (const auto& bound : m_bound) {
        // The tab is compared too, since one name can be bound on both. string_view makes this a
        // comparison of characters, not of pointers.
        if (bound.tab == currentTab() && std::string_view(bound.name) == name)
            return bound.edit;
    }
    // Null when the shown tab lacks the field, as with "EndStr" on the fixed tab of an insert
    // item.
    return nullptr;
}

void ItemDialog::confirm()
{
    if (m_name->text().trimmed().isEmpty()) {
        gui::Dialogs::error(this, gui::Ui::tr("请输入元素名称！"));
        return;
    }
    m_item.name = m_name->text().toStdString();
    m_item.prefix = m_prefix->text().toStdString();
    for (const auto& bound : m_bound) {
        if (bound.tab == currentTab())
            m_item.*bound.member = bound.edit->text().toStdString();
    }
    for (const auto& fixed : m_const) {
        if (fixed.tab == currentTab())
            m_item.literal = fixed.box->isChecked();
    }
    if (m_scope)
        m_item.scope = m_scope->currentIndex();
    if (m_type)
        m_item.mode = m_type->currentIndex();
    if (m_position)
        m_item.insertAt = m_position->currentIndex();
    if (m_target) {
        m_item.fieldName = m_target->currentText().toStdString();
        m_item.clearTags = m_tags->text();
        m_item.toUbb = m_ubb->isChecked();
    }
    accept();
}

} // namespace gw::gwcollect
