#include "FieldsPage.h"

#include "EditedForum.h"
#include "FieldChoices.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "gui/BackgroundTask.h"
#include "gui/CoreWords.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw::boardwright {

namespace {

using gui::q;

enum Column { Name, Type, Default, Variable, Current };

} // namespace

FieldsPage::FieldsPage(EditedForum* edited, int formType, QWidget* parent)
    : QWidget(parent)
    , m_edited(edited)
    , m_formType(formType)
    , m_work(new gui::BackgroundTask(this))
{
    m_fields = new QTreeWidget;
    m_fields->setHeaderLabels({ gui::Ui::tr("名称"), gui::Ui::tr("类型"), gui::Ui::tr("默认值"), gui::Ui::tr("变量"),
                                gui::Ui::tr("当前值") });
    m_fields->setRootIsDecorated(false);
    m_fields->header()->setSectionResizeMode(QHeaderView::Stretch);

    auto* discovery = new QHBoxLayout;
    QPushButton* fetch = nullptr;
    if (formType == model::FormLogin) {
        fetch = new QPushButton(gui::Ui::tr("获取登录页面"));
        discovery->addWidget(fetch);
    } else {
        m_account = new QComboBox;
        discovery->addWidget(gui::fieldLabel(gui::Ui::tr("登录用户："), m_account));
        discovery->addWidget(m_account);
        if (formType == model::FormPost) {
            m_board = new QComboBox;
            discovery->addWidget(gui::fieldLabel(gui::Ui::tr("请选择一个版块进行测试："), m_board));
            discovery->addWidget(m_board, 1);
            fetch = new QPushButton(gui::Ui::tr("获取"));
        } else {
            m_reply = new QLineEdit;
            discovery->addWidget(gui::fieldLabel(gui::Ui::tr("请输入回帖连接进行测试："), m_reply));
            discovery->addWidget(m_reply, 1);
            fetch = new QPushButton(gui::Ui::tr("开始测试"));
        }
        discovery->addWidget(fetch);
    }
    auto* stopButton = new QPushButton(gui::Ui::tr("停止"));
    discovery->addWidget(stopButton);
    discovery->addStretch();

    auto* edit = new QGroupBox(gui::Ui::tr("元素设置"));
    auto* form = new QFormLayout(edit);
    form->addRow(gui::Ui::tr("元素："), m_selected = new QLabel);
    form->addRow(gui::Ui::tr("说明："), m_description = new QLabel);
    m_description->setWordWrap(true);
    form->addRow(gui::Ui::tr("数值设定："), m_value = new QLineEdit);
    form->addRow(gui::Ui::tr("使用变量："), m_kind = new QComboBox);
    auto* ok = new QPushButton(gui::Ui::tr("确定"));
    form->addRow(QString(), ok);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& text) {
        auto* b = new QPushButton(text);
        buttons->addWidget(b);
        return b;
    };
    auto* modify = button(formType == model::FormReply ? gui::Ui::tr("修改元素") : gui::Ui::tr("修改"));
    auto* remove = button(formType == model::FormReply ? gui::Ui::tr("删除元素") : gui::Ui::tr("删除"));
    auto* saveButton = button(formType == model::FormReply ? gui::Ui::tr("保存元素") : gui::Ui::tr("保存"));
    auto* add = button(gui::Ui::tr("添加"));
    auto* stored = button(gui::Ui::tr("查看已有信息"));
    buttons->addStretch();

    m_status = new QLabel;
    auto* left = new QVBoxLayout;
    left->addLayout(discovery);
    left->addWidget(m_fields, 1);
    left->addLayout(buttons);
    left->addWidget(m_status);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addWidget(edit, 1);

    connect(fetch, &QPushButton::clicked, this, &FieldsPage::discover);
    connect(stopButton, &QPushButton::clicked, this, &FieldsPage::stop);
    connect(ok, &QPushButton::clicked, this, &FieldsPage::applyEdit);
    connect(modify, &QPushButton::clicked, this, &FieldsPage::applyEdit);
    connect(remove, &QPushButton::clicked, this, &FieldsPage::removeChecked);
    connect(saveButton, &QPushButton::clicked, this, &FieldsPage::save);
    connect(add, &QPushButton::clicked, this, &FieldsPage::addField);
    connect(stored, &QPushButton::clicked, this, &FieldsPage::showStored);
    connect(m_fields, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { select(item); });
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        const QString value = m_kind->itemData(index, Qt::UserRole + 1).toString();
        if (index == 0)
            return; // a constant: as typed
        m_value->setText(value);
    });
    connect(m_edited, &EditedForum::changed, this, &FieldsPage::refreshChoices);
}

FieldsPage::~FieldsPage()
{
    stop();
}

bool FieldsPage::busy() const
{
    return m_work->busy();
}

void FieldsPage::stop()
{
    m_stop->store(true);
}

void FieldsPage::refreshChoices()
{
    const int forumId = m_edited->forum().id;
    auto* work = new gui::BackgroundTask(this);
    work->run([this, work, forumId]() -> std::function<void()> {
        store::Database db;
        store::AccountStore accountStore(db);
        QStringList accounts;
        for (const auto& name : accountStore.userNames(forumId))
            accounts << q(name);
        std::vector<std::pair<QString, QString>> boardList;
        for (const auto& board : store::ForumStore(db).boards(forumId))
            boardList.emplace_back(q(board.id), q(board.name));
        QStringList titles;
        for (const auto& title : accountStore.valueTitles())
            titles << q(title);
        return [this, work, accounts, boardList, titles] {
            work->deleteLater();
            if (m_account) {
                m_account->clear();
                m_account->addItems(accounts);
            }
            if (m_board) {
                m_board->clear();
                for (const auto& [id, name] : boardList)
                    m_board->addItem(name + QStringLiteral(" (") + id + QLatin1Char(')'), id);
            }
            m_customTitles = titles;
            m_kind->clear();
            const int choices = m_formType == model::FormLogin ? 4 : 8;
            for (int i = 0; i < choices; ++i) {
                const auto& choice = fieldChoices()[static_cast<std::size_t>(i)];
                m_kind->addItem(choice.caption, choice.kind);
                m_kind->setItemData(i, choice.value, Qt::UserRole + 1);
            }
            for (const auto& title : m_customTitles) {
                m_kind->addItem(gui::Ui::tr("自定义：") + title, 4);
                m_kind->setItemData(m_kind->count() - 1, title, Qt::UserRole + 1);
            }
        };
    });
}

QTreeWidgetItem* FieldsPage::addRow(const QString& name, const QString& type, const QString& value,
                                    const QString& current, int kind, const QString& variable, bool checked)
{
    auto* item = new QTreeWidgetItem(m_fields, { name, type, value, variable, current });
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Name, checked ? Qt::Checked : Qt::Unchecked);
    item->setData(Name, kKindRole, kind);
    return item;
}

void FieldsPage::select(QTreeWidgetItem* item)
{
    if (!item)
        return;
    m_selected->setText(item->text(Name) + gui::Ui::tr("（") + item->text(Type) + gui::Ui::tr("）"));
    m_value->setText(item->text(Variable));
    const int kind = item->data(Name, kKindRole).toInt();
    int index = 0;
    for (int i = 0; i < m_kind->count(); ++i) {
        if (m_kind->itemData(i).toInt() == kind
            && (kind == 0 || m_kind->itemData(i, Qt::UserRole + 1).toString() == item->text(Variable)))
            index = i;
    }
    m_kind->setCurrentIndex(index);
    auto* work = new gui::BackgroundTask(this);
    work->run([this, work, type = item->text(Type).toLower().toStdString()]() -> std::function<void()> {
        store::Database db;
        const std::string caption = store::ForumStore(db).fieldKindNote(type == "action"       ? "Action"
                                                                            : type == "custom" ? "Custom"
                                                                                               : type);
        return [this, work, caption] {
            work->deleteLater();
            m_description->setText(gui::coreWords(caption));
        };
    });
}

void FieldsPage::applyEdit()
{
    QTreeWidgetItem* item = m_fields->currentItem();
    if (!item)
        return;
    item->setText(Variable, m_value->text());
    item->setData(Name, kKindRole, m_kind->currentData().toInt());
    item->setCheckState(Name, Qt::Checked);
}

void FieldsPage::discover()
{
    if (m_work->busy())
        return;
    const model::Forum forum = m_edited->forum();
    if (forum.id == 0) {
        gui::Dialogs::error(this, gui::Ui::tr("请先在“网站管理”中选中或保存一个网站。"));
        return;
    }
    if (m_reply && m_reply->text().trimmed().isEmpty()) {
        gui::Dialogs::error(this, gui::Ui::tr("请输入回帖链接"));
        return;
    }
    m_stop->store(false);
    m_status->setText(gui::Ui::tr("正在获取页面。。。"));
    const std::string account = m_account ? m_account->currentText().toStdString() : std::string();
    const std::string target = m_board ? m_board->currentData().toString().toStdString()
                                       : (m_reply ? m_reply->text().trimmed().toStdString() : std::string());
    m_work->run([this, forum, account, target, type = m_formType, stop = m_stop]() -> std::function<void()> {
        store::Database db;
        forum::DiscoveredPage page;
        if (type == model::FormLogin)
            page = forum::discoverLoginFields(db, forum, stop.get());
        else if (type == model::FormPost)
            page = forum::discoverPostFields(db, forum, account, target, stop.get());
        else
            page = forum::discoverReplyFields(db, forum, account, target, stop.get());
        const std::string main = forum::mainForm(page, type);
        return [this, page, main, type] {
            m_fields->clear();
            for (const auto& field : page.fields) {
                const auto [kind, value] = forum::suggestedValue(field, type);
                addRow(q(field.name), q(field.type), q(field.pageValue), q(field.stored), kind, q(value),
                       field.form == main);
            }
            QString status = page.status.empty() ? QString() : gui::coreWords(page.status.back());
            if (!page.ok)
                status = gui::Ui::tr("没有取得页面：") + q(page.error);
            m_status->setText(status);
            emit pageFetched(q(page.page), q(page.headers), q(page.cookies));
            emit listed();
        };
    });
}

void FieldsPage::showStored()
{
    const int forumId = m_edited->forum().id;
    m_work->run([this, forumId, type = m_formType]() -> std::function<void()> {
        model::FormFields fields;
        store::Database db;
        for (const auto& field : store::ForumStore(db).fields(forumId)) {
            if (field.type == type)
                fields.push_back(field);
        }
        return [this, fields] {
            m_fields->clear();
            for (const auto& field : fields)
                addRow(q(field.name), QStringLiteral("Stored"), QString(), q(field.value), field.varType,
                       q(field.value), false);
            emit listed();
        };
    });
}

void FieldsPage::save()
{
    std::vector<std::tuple<std::string, int, std::string>> rows;
    for (int i = 0; i < m_fields->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_fields->topLevelItem(i);
        if (item->checkState(Name) == Qt::Checked)
            rows.emplace_back(item->text(Name).toStdString(), item->data(Name, kKindRole).toInt(),
                              item->text(Variable).toStdString());
    }
    if (rows.empty()) {
        // Nothing checked is nothing stored, and said so.
        gui::Dialogs::error(this, gui::Ui::tr("没有选中需要保存的元素。"));
        emit saved(false);
        return;
    }
    m_work->run([this, rows, forumId = m_edited->forum().id, type = m_formType]() -> std::function<void()> {
        store::Database db;
        store::ForumStore forums(db);
        bool ok = true;
        for (const auto& [name, kind, value] : rows)
            ok = forums.saveField(forumId, type, name, kind, value) && ok;
        return [this, ok, type] {
            if (ok)
                gui::Dialogs::notice(this,
                                     type == model::FormLogin ? gui::Ui::tr("网站登录元素信息保存成功")
                                                              : gui::Ui::tr("元素信息保存成功"));
            else
                gui::Dialogs::error(this,
                                    type == model::FormLogin ? gui::Ui::tr("登录信息保存出错，请重试")
                                                             : gui::Ui::tr("元素信息保存出错，请重试"));
            for (int i = 0; i < m_fields->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = m_fields->topLevelItem(i);
                if (ok && item->checkState(Name) == Qt::Checked)
                    item->setText(Current, item->text(Variable));
            }
            emit saved(ok);
        };
    });
}

void FieldsPage::removeChecked()
{
    std::vector<std::string> names;
    for (int i = m_fields->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = m_fields->topLevelItem(i);
        if (item->checkState(Name) == Qt::Checked) {
            names.push_back(item->text(Name).toStdString());
            delete item;
        }
    }
    if (names.empty())
        return;
    m_work->run([names, forumId = m_edited->forum().id, type = m_formType]() -> std::function<void()> {
        store::Database db;
        store::ForumStore forums(db);
        for (const auto& name : names)
            forums.deleteField(forumId, type, name);
        return {};
    });
}

void FieldsPage::addField()
{
    // A login field added by hand names a custom value: it has a name only.
    const bool login = m_formType == model::FormLogin;
    gui::FieldDialog dialog(login ? gui::Ui::tr("添加字段") : gui::Ui::tr("增加字段"),
                            login ? std::vector<gui::FieldDialog::Choice>() : fieldChoices(), this);
    if (gui::runDialog(dialog) != QDialog::Accepted)
        return;
    const QString value = dialog.valueEdit() ? dialog.valueEdit()->text() : dialog.nameEdit()->text();
    m_fields->setCurrentItem(addRow(dialog.nameEdit()->text().trimmed(), QStringLiteral("Custom"), QString(), QString(),
                                    login ? model::VarCustom : dialog.kind(), value, true));
}

} // namespace gw::boardwright
