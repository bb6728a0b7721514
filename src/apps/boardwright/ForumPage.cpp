#include "ForumPage.h"

#include "EditedForum.h"
#include "core/store/ForumSaving.h"
#include "core/store/ForumStore.h"
#include "gui/BackgroundTask.h"
#include "gui/CharsetBox.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/PresetDialog.h"
#include "gui/QuickShareDialog.h"
#include "gui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <span>

namespace gw::boardwright {

namespace {

using gui::q;

// The target kinds as the record stores them, in the order the box lists them.
constexpr const char* kTargetKinds[] = { "form", "wordpress", "discourse" };
constexpr const char* kPostStatuses[] = { "publish", "draft", "pending" };

int indexOf(std::span<const char* const> values, const std::string& value)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (value == values[i])
            return static_cast<int>(i);
    return 0;
}

} // namespace

ForumPage::ForumPage(EditedForum* edited, QWidget* parent)
    : QWidget(parent)
    , m_edited(edited)
    , m_work(new gui::BackgroundTask(this))
{
    auto* listBox = new QGroupBox(gui::Ui::tr("网站列表"));
    m_list = new QTreeWidget;
    m_list->setHeaderLabels({ gui::Ui::tr("网站名称"), gui::Ui::tr("有效性"), gui::Ui::tr("类型") });
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* add = new QPushButton(gui::Ui::tr("添加"));
    auto* fromPreset = new QPushButton(gui::Ui::tr("从模板新建"));
    fromPreset->setToolTip(
        gui::Ui::tr("用主目录中的论坛模板（Discuz! X3.5、PhpWind 9、WordPress、Discourse 等）新建一个站点"));
    auto* remove = new QPushButton(gui::Ui::tr("删除"));
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(fromPreset);
    listButtons->addWidget(remove);
    listButtons->addStretch();
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(m_list, 1);
    listLayout->addLayout(listButtons);

    m_form = new QGroupBox(gui::Ui::tr("网站信息"));
    auto* grid = new QGridLayout(m_form);
    const auto row = [&](int r, int c, const QString& label, const char* name, bool formOnly = false) {
        auto* edit = new QLineEdit;
        m_fields.emplace_back(name, edit);
        QWidget* shown = gui::fieldLabel(label, edit);
        grid->addWidget(shown, r, c);
        grid->addWidget(edit, r, c + 1);
        if (formOnly)
            m_formOnly.insert(m_formOnly.end(), { shown, edit });
    };
    row(0, 0, gui::Ui::tr("网站名称"), "BBSNAME");
    row(0, 2, gui::Ui::tr("标识信息"), "BbsType");
    row(1, 0, gui::Ui::tr("网站地址"), "BBSUrl");
    row(1, 2, gui::Ui::tr("首页链接"), "BBSindex", true);
    row(2, 0, gui::Ui::tr("登录链接"), "BBSloginURL", true);
    row(2, 2, gui::Ui::tr("发帖链接"), "BBSpostURL");
    row(3, 0, gui::Ui::tr("回帖链接"), "BBSreplyURL", true);
    row(3, 2, gui::Ui::tr("注销链接"), "BBSlogoutURL", true);
    row(4, 0, gui::Ui::tr("注册链接"), "BBSregURL", true);
    m_charset = new QComboBox;
    grid->addWidget(gui::fieldLabel(gui::Ui::tr("编码选项"), m_charset), 4, 2);
    grid->addWidget(m_charset, 4, 3);
    gui::fillCharsets(m_charset);
    m_postType = new QComboBox;
    grid->addWidget(gui::fieldLabel(gui::Ui::tr("发帖提交方式"), m_postType), 5, 0);
    grid->addWidget(m_postType, 5, 1);
    m_postType->addItems(
        { QStringLiteral("multipart/form-data"), QStringLiteral("application/x-www-form-urlencoded") });
    m_formOnly.insert(m_formOnly.end(), { grid->itemAtPosition(5, 0)->widget(), m_postType });
    m_targetKind = new QComboBox;
    m_targetKind->addItems(
        { gui::Ui::tr("论坛发帖表单"), QStringLiteral("WordPress（REST API）"), QStringLiteral("Discourse（API）") });
    m_targetKind->setToolTip(gui::Ui::tr("WordPress 与 Discourse 通过接口发布：帐号的密码填应用密码或 API 密钥，"
                                         "发帖链接是接口地址模板（{route}）"));
    grid->addWidget(gui::fieldLabel(gui::Ui::tr("发布方式"), m_targetKind), 10, 0);
    grid->addWidget(m_targetKind, 10, 1);
    m_postStatus = new QComboBox;
    m_postStatus->addItems({ gui::Ui::tr("直接发布"), gui::Ui::tr("草稿"), gui::Ui::tr("待审核") });
    QWidget* statusLabel = gui::fieldLabel(gui::Ui::tr("文章状态"), m_postStatus);
    grid->addWidget(statusLabel, 10, 2);
    grid->addWidget(m_postStatus, 10, 3);
    m_uploadImages = new QCheckBox(gui::Ui::tr("正文图片上传到目标站"));
    m_uploadImages->setChecked(true);
    grid->addWidget(m_uploadImages, 11, 0, 1, 2);
    m_apiOnly = { statusLabel, m_postStatus, m_uploadImages };
    grid->addWidget(m_current = new QCheckBox(gui::Ui::tr("设为当前站点")), 5, 2, 1, 2);
    m_current->setChecked(true);
    m_letters = new QLineEdit;
    grid->addWidget(gui::fieldLabel(gui::Ui::tr("站点说明"), m_letters), 6, 0);
    grid->addWidget(m_letters, 6, 1, 1, 3);
    auto* proxy = new QGroupBox(gui::Ui::tr("代理设置："));
    auto* proxyGrid = new QGridLayout(proxy);
    const std::pair<const char*, const char*> proxyFields[]
        = { { QT_TRANSLATE_NOOP("Gleanwell", "代理服务器地址："), "ProxyName" },
            { QT_TRANSLATE_NOOP("Gleanwell", "代理端口："), "ProxyPort" },
            { QT_TRANSLATE_NOOP("Gleanwell", "用户："), "ProxyUser" },
            { QT_TRANSLATE_NOOP("Gleanwell", "密码："), "ProxyPassword" } };
    int p = 0;
    for (const auto& [label, name] : proxyFields) {
        auto* edit = new QLineEdit;
        m_fields.emplace_back(name, edit);
        proxyGrid->addWidget(gui::fieldLabel(gui::Ui::tr(label), edit), p / 2, (p % 2) * 2);
        proxyGrid->addWidget(edit, p / 2, (p % 2) * 2 + 1);
        ++p;
    }
    field("ProxyPassword")->setEchoMode(QLineEdit::Password);
    grid->addWidget(proxy, 7, 0, 1, 4);
    auto* formButtons = new QHBoxLayout;
    auto* saveButton = new QPushButton(gui::Ui::tr("保存"));
    auto* cancelButton = new QPushButton(gui::Ui::tr("取消"));
    m_share = new QPushButton(gui::Ui::tr("加入快享"));
    formButtons->addStretch();
    formButtons->addWidget(saveButton);
    formButtons->addWidget(cancelButton);
    formButtons->addWidget(m_share);
    grid->setRowStretch(12, 1);
    grid->addLayout(formButtons, 13, 0, 1, 4);
    m_form->setEnabled(false);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(listBox, 2);
    layout->addWidget(m_form, 3);

    auto* menu = new QMenu(this);
    QAction* addAction = menu->addAction(gui::Ui::tr("添加新站"));
    QAction* editAction = menu->addAction(gui::Ui::tr("修改选中"));
    QAction* deleteAction = menu->addAction(gui::Ui::tr("删除选中"));
    QAction* shareAction = menu->addAction(gui::Ui::tr("加入快享"));
    connect(addAction, &QAction::triggered, this, &ForumPage::addNew);
    connect(editAction, &QAction::triggered, this, &ForumPage::editSelected);
    connect(deleteAction, &QAction::triggered, this, &ForumPage::deleteSelected);
    connect(shareAction, &QAction::triggered, this, [this] {
        if (m_list->currentItem())
            share(m_list->currentItem()->text(0));
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) {
        const bool selected = m_list->currentItem() != nullptr;
        for (QAction* action : { editAction, deleteAction, shareAction })
            action->setEnabled(selected);
        menu->popup(m_list->viewport()->mapToGlobal(at));
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ForumPage::editSelected);
    // The form always shows the site the list has selected: saving, the accounts and the pages
    // all work on it.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            load(item->text(0));
    });
    connect(add, &QPushButton::clicked, this, &ForumPage::addNew);
    connect(fromPreset, &QPushButton::clicked, this, &ForumPage::newFromPreset);
    connect(remove, &QPushButton::clicked, this, &ForumPage::deleteSelected);
    connect(saveButton, &QPushButton::clicked, this, &ForumPage::save);
    connect(cancelButton, &QPushButton::clicked, this, &ForumPage::cancel);
    connect(m_share, &QPushButton::clicked, this, [this] { share(field("BBSNAME")->text()); });
    connect(m_targetKind, &QComboBox::currentIndexChanged, this, &ForumPage::showKind);
    showKind();
    reload();
}

QLineEdit* ForumPage::field(const char* name) const
{
    for (const auto& [key, edit] : m_fields) {
        if (std::string_view(key) == name)
            return edit;
    }
    return nullptr;
}

void ForumPage::showKind()
{
    const bool api = m_targetKind->currentIndex() > 0;
    for (QWidget* widget : m_formOnly)
        widget->setVisible(!api);
    for (QWidget* widget : m_apiOnly)
        widget->setVisible(api);
    // Only WordPress keeps a post's status.
    m_postStatus->setEnabled(m_targetKind->currentIndex() == 1);
}

bool ForumPage::busy() const
{
    return m_work->busy();
}

void ForumPage::reload()
{
    m_work->run([this]() -> std::function<void()> {
        store::Database db;
        const auto forums = store::ForumStore(db).list();
        return [this, forums] {
            const QSignalBlocker quiet(m_list); // the rows come back; the form keeps what it shows
            const QString shown = m_edited->forum().id != 0 ? q(m_edited->forum().name) : QString();
            m_list->clear();
            m_currentSite.clear();
            for (const auto& forum : forums) {
                auto* item = new QTreeWidgetItem(
                    m_list,
                    { q(forum.name), forum.isCurrent ? gui::Ui::tr("启用中") : gui::Ui::tr("未使用"), q(forum.kind) });
                if (forum.isCurrent)
                    m_currentSite = q(forum.name);
                if (item->text(0) == shown)
                    m_list->setCurrentItem(item);
            }
            emit reloaded();
        };
    });
}

void ForumPage::addNew()
{
    m_adding = true;
    for (const auto& [name, edit] : m_fields)
        edit->clear();
    m_charset->setCurrentIndex(0);
    m_postType->setCurrentIndex(0);
    m_letters->clear();
    // The first site is the one the collector posts to; a further one only when the user says so.
    m_current->setChecked(m_currentSite.isEmpty());
    m_targetKind->setCurrentIndex(0);
    m_postStatus->setCurrentIndex(0);
    m_uploadImages->setChecked(true);
    m_form->setEnabled(true);
    m_share->setEnabled(false);
    field("BBSNAME")->setFocus();
}

void ForumPage::newFromPreset()
{
    gui::newForumFromPreset(this, *m_work, [this](const model::Forum& forum) {
        showForum(forum);
        reload();
        gui::Dialogs::notice(this, gui::Ui::tr("站点“%1”已从模板新建").arg(q(forum.name)));
    });
}

void ForumPage::editSelected()
{
    if (const QTreeWidgetItem* item = m_list->currentItem())
        load(item->text(0));
}

void ForumPage::load(const QString& name)
{
    m_work->run([this, name = name.toStdString()]() -> std::function<void()> {
        store::Database db;
        const model::Forum forum = store::ForumStore(db).findByName(name).value_or(model::Forum {});
        return [this, forum] {
            if (forum.id != 0)
                showForum(forum);
        };
    });
}

void ForumPage::showForum(const model::Forum& forum)
{
    m_adding = false;
    const std::pair<const char*, const std::string*> values[] = {
        { "BBSNAME", &forum.name },
        { "BbsType", &forum.kind },
        { "BBSUrl", &forum.url },
        { "BBSindex", &forum.indexPage },
        { "BBSloginURL", &forum.loginPage },
        { "BBSpostURL", &forum.postPage },
        { "BBSreplyURL", &forum.replyPage },
        { "BBSlogoutURL", &forum.logoutPage },
        { "BBSregURL", &forum.registerPage },
        { "ProxyName", &forum.proxyHost },
        { "ProxyPort", &forum.proxyPort },
        { "ProxyUser", &forum.proxyUser },
        { "ProxyPassword", &forum.proxyPassword },
    };
    for (const auto& [key, value] : values)
        field(key)->setText(q(*value));
    gui::chooseCharset(m_charset, forum.charset);
    m_postType->setCurrentIndex(forum.postEncoding == 1 ? 1 : 0);
    m_letters->setText(q(forum.notes));
    m_current->setChecked(forum.isCurrent);
    m_targetKind->setCurrentIndex(indexOf(kTargetKinds, forum.targetKind));
    m_postStatus->setCurrentIndex(indexOf(kPostStatuses, forum.postStatus));
    m_uploadImages->setChecked(forum.uploadImages);
    m_form->setEnabled(true);
    m_share->setEnabled(true);
    m_edited->set(forum);
}

void ForumPage::cancel()
{
    m_form->setEnabled(false);
    m_adding = false;
}

void ForumPage::save()
{
    model::Forum forum = m_adding ? model::Forum {} : m_edited->forum();
    const auto text = [this](const char* name) { return field(name)->text().trimmed().toStdString(); };
    forum.name = text("BBSNAME");
    forum.kind = text("BbsType");
    forum.url = text("BBSUrl");
    forum.indexPage = text("BBSindex");
    forum.loginPage = text("BBSloginURL");
    forum.postPage = text("BBSpostURL");
    forum.replyPage = text("BBSreplyURL");
    forum.logoutPage = text("BBSlogoutURL");
    forum.registerPage = text("BBSregURL");
    forum.proxyHost = text("ProxyName");
    forum.proxyPort = text("ProxyPort");
    forum.proxyUser = text("ProxyUser");
    forum.proxyPassword = field("ProxyPassword")->text().toStdString();
    forum.charset = gui::chosenCharset(m_charset);
    forum.postEncoding = m_postType->currentIndex();
    forum.notes = m_letters->text().toStdString();
    forum.isCurrent = m_current->isChecked();
    forum.targetKind = m_targetKind->currentIndex() > 0 ? kTargetKinds[m_targetKind->currentIndex()] : "";
    forum.postStatus
        = forum.kindOfTarget() == model::TargetKind::WordPress ? kPostStatuses[m_postStatus->currentIndex()] : "";
    forum.uploadImages = m_uploadImages->isChecked();
    const bool adding = m_adding;
    // Making this site the current one leaves the other unused: said, not done silently.
    const QString replaced
        = forum.isCurrent && !m_currentSite.isEmpty() && m_currentSite != q(forum.name) ? m_currentSite : QString();
    m_work->run([this, forum, adding, replaced]() -> std::function<void()> {
        store::Database db;
        const auto result = store::saveForumRecord(db, forum, adding);
        model::Forum stored = forum;
        if (result.ok)
            stored = store::ForumStore(db).find(result.id).value_or(forum);
        return [this, result, stored, replaced] {
            if (!result.ok) {
                gui::Dialogs::error(this, q(result.message));
                if (QLineEdit* wrong = field(result.field.c_str()))
                    wrong->setFocus();
                emit saved(false);
                return;
            }
            m_adding = false;
            m_share->setEnabled(true);
            m_edited->set(stored);
            QString said = q(result.message);
            if (!replaced.isEmpty())
                said += gui::Ui::tr("\n采集器现在发布到“%1”，“%2”不再使用。").arg(q(stored.name), replaced);
            gui::Dialogs::notice(this, said);
            reload();
            emit saved(true);
        };
    });
}

void ForumPage::deleteSelected()
{
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    if (!gui::Dialogs::ask(this,
                           gui::Ui::tr("本操作将删除选中论坛的所有信息，包括用户及所有自定义变量，是否真的要删除？")))
        return;
    m_work->run([this, name = item->text(0).toStdString()]() -> std::function<void()> {
        store::Database db;
        const bool ok = store::ForumStore(db).removeByName(name);
        return [this, ok, name] {
            if (!ok)
                gui::Dialogs::error(this, gui::Ui::tr("删除出现错误，请重试"));
            if (ok && m_edited->forum().name == name) {
                m_edited->set({});
                cancel();
            }
            reload();
        };
    });
}

void ForumPage::share(const QString& name)
{
    if (name.isEmpty())
        return;
    gui::QuickShareDialog dialog(name, true, this);
    gui::runDialog(dialog);
}

} // namespace gw::boardwright
