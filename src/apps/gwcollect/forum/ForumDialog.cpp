#include "ForumDialog.h"

#include "GridEditor.h"
#include "core/forum/AccountLogin.h"
#include "core/forum/ApiTarget.h"
#include "core/forum/PluginBoards.h"
#include "core/forum/Target.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumSaving.h"
#include "core/store/ForumStore.h"
#include "core/text/UrlResolver.h"
#include "gui/BackgroundTask.h"
#include "gui/CharsetBox.h"
#include "gui/CoreWords.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Manual.h"
#include "gui/PresetDialog.h"
#include "gui/ProgramLauncher.h"
#include "gui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace gw::gwcollect {

namespace {

using gui::q;

const char* const kHelp[] = {
    QT_TRANSLATE_NOOP(
        "Gleanwell",
        "\n基础信息设定：\n    对你的网站信息进行设置。\n主要设置部分为你的网站地址\n其它部分如果没有特殊情况，\n"
        "可使用插件默认设置。\n    如果需要对更详细的内容\n进行设置，请使用插件设置程序\n修改。\n"),
    QT_TRANSLATE_NOOP(
        "Gleanwell",
        "\n用户设置：\n    对你的网站发帖用户进行设置。在这\n里修改或增加列表中的用户信息可实现\n"
        "论坛用户的随机发帖和多用户在线功能。\n    这里填写的用户越多，则采集发帖\n时的在线用户数越多。\n"),
    QT_TRANSLATE_NOOP(
        "Gleanwell",
        "\n版块信息设置：\n    "
        "对你的网站、论坛发帖版块进行设置\n。这里是必须要设置的，否则采集规则\n无法设置发布到哪个版块中。\n"
        "    "
        "这里可增加或删除版块信息，在版块\nID栏中填写版块ID，在版块名称中填写版\n块名称，版块名称并无实际用途，只为方\n"
        "便记忆和选择使用。但必须要填。\n"),
    QT_TRANSLATE_NOOP(
        "Gleanwell",
        "\n返回信息：\n    "
        "快速登录以后在这里查看论坛\n的回答：登录返回的网页、每个帐号\n的登录结果和登录后得到的Cookies。\n"
        "    登录失败时先看登录结果里论坛\n说的原因。\n"),
};

const char* const kApiHelp = QT_TRANSLATE_NOOP(
    "Gleanwell",
    "\nWordPress / Discourse：\n    通过网站的接口发布，不需要登录\n页面和表单。\n    帐号的密码一栏填写应用密码\n"
    "（WordPress 用户资料页的 Application\nPasswords）或 API 密钥（Discourse）。\n    “获取版块”读取网站的分类，\n"
    "分类ID就是版块ID。\n");

struct LoadedForum
{
    QStringList names;
    model::Forum forum;
    text::NameValueList users;
    text::NameValueList boards;
};

// The board grids show a board's ID beside its name.
text::NameValueList boardRows(const model::Boards& boards)
{
    text::NameValueList rows;
    for (const auto& board : boards)
        rows.append(board.id, board.name);
    return rows;
}

model::Boards boardsOf(const text::NameValueList& rows)
{
    model::Boards boards;
    for (std::size_t i = 0; i < rows.size(); ++i)
        boards.push_back({ std::string(rows.nameAt(i)), std::string(rows.valueAt(i)) });
    return boards;
}

} // namespace

ForumDialog::ForumDialog(Page start, QWidget* parent)
    : QDialog(parent)
    , m_start(start)
    , m_work(new gui::BackgroundTask(this))
{
    setWindowTitle(gui::Ui::tr("站点信息设置"));
    auto* top = new QHBoxLayout;
    m_forumBox = new QComboBox;
    top->addWidget(gui::fieldLabel(gui::Ui::tr("插件选择："), m_forumBox));
    top->addWidget(m_forumBox, 1);
    m_forumBox->setToolTip(gui::Ui::tr("点击这里选择你的网站所用插件"));
    auto* manage = new QPushButton(gui::Ui::tr("插件管理"));
    manage->setFlat(true);
    manage->setToolTip(gui::Ui::tr("打开插件管理及制作程序"));
    top->addWidget(manage);
    auto* fromPreset = new QPushButton(gui::Ui::tr("从模板新建"));
    fromPreset->setToolTip(
        gui::Ui::tr("用主目录中的论坛模板（Discuz! X3.5、PhpWind 9、WordPress、Discourse 等）新建一个站点"));
    top->addWidget(fromPreset);
    top->addWidget(m_plugin = new QCheckBox(gui::Ui::tr("使用服务器端脚本插件")));
    m_plugin->setToolTip(gui::Ui::tr("选中这里可使用我们提供的脚本插件进行内容的发布"));

    m_pages = new QTabWidget;
    m_pages->addTab(basePage(), gui::Ui::tr("基础信息"));
    m_users = new GridEditor(gui::Ui::tr("用户列表"), gui::Ui::tr("用户名"), gui::Ui::tr("密码"),
                             gui::Ui::tr("刷新当前站点用户信息"));
    m_users->maskSecond();
    m_pages->addTab(m_users, gui::Ui::tr("用户设置"));
    m_boards = new GridEditor(gui::Ui::tr("版块列表"), gui::Ui::tr("版块ID"), gui::Ui::tr("版块名称"),
                              gui::Ui::tr("刷新显示当前站点版块信息"));
    m_pages->addTab(m_boards, gui::Ui::tr("版块信息"));
    auto* answers = new QWidget;
    auto* answerLayout = new QVBoxLayout(answers);
    for (auto [view, hint] : { std::pair { &m_answers, QT_TRANSLATE_NOOP("Gleanwell", "最后登录返回的HTML文本") },
                               std::pair { &m_results, QT_TRANSLATE_NOOP("Gleanwell", "登录结果") },
                               std::pair { &m_cookies, QT_TRANSLATE_NOOP("Gleanwell", "登录返回的Cookies信息") } }) {
        *view = new QPlainTextEdit;
        (*view)->setReadOnly(true);
        (*view)->setToolTip(gui::Ui::tr(hint));
        answerLayout->addWidget(gui::fieldLabel(gui::Ui::tr("%1：").arg(gui::Ui::tr(hint)), *view));
        answerLayout->addWidget(*view);
    }
    m_pages->addTab(answers, gui::Ui::tr("返回信息"));
    gui::bindManualKey(this, QStringLiteral("gwcollect"), [] { return QStringLiteral("site"); });
    m_modes = new QStackedWidget;
    m_modes->addWidget(m_pages);
    m_modes->addWidget(pluginPage());
    m_modes->addWidget(apiPage());

    m_help = new QPlainTextEdit;
    m_help->setReadOnly(true);
    // The help's lines are broken where they are meant to break.
    m_help->setLineWrapMode(QPlainTextEdit::NoWrap);
    int widest = 0;
    for (const char* help : { kHelp[0], kHelp[1], kHelp[2], kHelp[3], kApiHelp }) {
        for (const QString& line : gui::Ui::tr(help).split(QLatin1Char('\n')))
            widest = std::max(widest, m_help->fontMetrics().horizontalAdvance(line));
    }
    m_help->setFixedWidth(widest + 2 * m_help->frameWidth() + 40);
    auto* helpBox = new QGroupBox(gui::Ui::tr("相关说明"));
    (new QVBoxLayout(helpBox))->addWidget(m_help);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_modes, 1);
    middle->addWidget(helpBox);

    auto* bottom = new QHBoxLayout;
    auto* login = new QPushButton(gui::Ui::tr("快速登录"));
    login->setToolTip(
        gui::Ui::tr("对选中站点的所有用户进行登录操作，以保证缓存中登录信息的正确性。保存设置会保留这些登录信息。"));
    auto* saveButton = new QPushButton(gui::Ui::tr("保存设置"));
    saveButton->setToolTip(gui::Ui::tr("保存当前设定信息"));
    auto* cancel = new QPushButton(gui::Ui::tr("取消"));
    auto* quit = new QPushButton(gui::Ui::tr("退出"));
    bottom->addWidget(login);
    bottom->addStretch();
    bottom->addWidget(saveButton);
    bottom->addWidget(cancel);
    bottom->addWidget(quit);

    m_body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(top);
    bodyLayout->addLayout(middle, 1);
    m_busy = new QLabel;
    m_busy->setAlignment(Qt::AlignCenter);
    m_busy->setStyleSheet(
        QStringLiteral("background: palette(highlight); color: palette(highlighted-text); padding: 6px"));
    m_busy->hide();
    // A login waiting on a forum that does not answer can be ended by hand.
    m_stopWork = new QPushButton(gui::Ui::tr("停止"));
    m_stopWork->hide();
    connect(m_stopWork, &QPushButton::clicked, this, [this] { m_work->stop(); });
    auto* busyRow = new QHBoxLayout;
    busyRow->addWidget(m_busy, 1);
    busyRow->addWidget(m_stopWork);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(busyRow);
    layout->addWidget(m_body, 1);
    layout->addLayout(bottom);

    connect(m_forumBox, &QComboBox::textActivated, this, &ForumDialog::chooseForum);
    connect(m_plugin, &QCheckBox::clicked, this, &ForumDialog::setPluginMode);
    connect(manage, &QPushButton::clicked, this, [this] {
        // What was typed stays when the editor cannot be started.
        if (gui::ProgramLauncher::start(QStringLiteral("boardwright"), this))
            close();
    });
    connect(fromPreset, &QPushButton::clicked, this, &ForumDialog::newFromPreset);
    connect(m_pages, &QTabWidget::currentChanged, this, &ForumDialog::showHelp);
    connect(m_users, &GridEditor::reloadRequested, this, [this] { reloadGrid(true); });
    connect(m_boards, &GridEditor::reloadRequested, this, [this] { reloadGrid(false); });
    connect(login, &QPushButton::clicked, this, &ForumDialog::quickLogin);
    connect(saveButton, &QPushButton::clicked, this, &ForumDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
    // Enter in a field never presses a button: no button closes the dialog or leaves it by itself.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    resize(760, 520);
    load({});
}

ForumDialog::~ForumDialog() = default;

QWidget* ForumDialog::basePage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    const auto row = [&](const QString& label, const char* name, const QString& hint = {}) {
        auto* edit = new QLineEdit;
        edit->setToolTip(hint);
        m_fields.emplace_back(name, edit);
        form->addRow(label, edit);
        return edit;
    };
    row(gui::Ui::tr("网站地址："), "BBSUrl", gui::Ui::tr("填写你的网站地址，并以 / 结尾"));
    row(gui::Ui::tr("首页链接："), "BBSindex", gui::Ui::tr("包含版块信息的文件名称，主要在自动提取版块列表信息时使用"));
    row(gui::Ui::tr("登录链接："), "BBSloginURL");
    row(gui::Ui::tr("注销链接："), "BBSlogoutURL");
    row(gui::Ui::tr("发帖链接："), "BBSpostURL", gui::Ui::tr("发帖页面地址，可使用{fid}版块ID变量"));
    row(gui::Ui::tr("回帖链接："), "BBSreplyURL");
    row(gui::Ui::tr("注册链接："), "BBSregURL");
    m_charset = new QComboBox;
    gui::fillCharsets(m_charset);
    form->addRow(gui::Ui::tr("编码选项："), m_charset);
    auto* proxy = new QGroupBox(gui::Ui::tr("代理设置："));
    auto* proxyForm = new QFormLayout(proxy);
    for (const auto& [label, name] : { std::pair { QT_TRANSLATE_NOOP("Gleanwell", "代理服务器地址："), "ProxyName" },
                                       std::pair { QT_TRANSLATE_NOOP("Gleanwell", "代理端口："), "ProxyPort" },
                                       std::pair { QT_TRANSLATE_NOOP("Gleanwell", "用户："), "ProxyUser" },
                                       std::pair { QT_TRANSLATE_NOOP("Gleanwell", "密码："), "ProxyPassword" } }) {
        auto* edit = new QLineEdit;
        m_fields.emplace_back(name, edit);
        proxyForm->addRow(gui::Ui::tr(label), edit);
    }
    field("ProxyPassword")->setEchoMode(QLineEdit::Password);
    form->addRow(proxy);
    return page;
}

QWidget* ForumDialog::pluginPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    const auto row = [&](const char* name) {
        auto* edit = new QLineEdit;
        m_fields.emplace_back(name, edit);
        return edit;
    };
    form->addRow(gui::Ui::tr("网站地址："), row("plugin.BBSUrl"));
    form->addRow(gui::Ui::tr("网站脚本插件地址："), row("plugin.BBSpostURL"));
    auto* key = new QHBoxLayout;
    key->addWidget(row("KeyCode"), 1);
    auto* renew = new QPushButton(gui::Ui::tr("重新生成"));
    renew->setToolTip(gui::Ui::tr("重新生成客户端识别代码"));
    key->addWidget(renew);
    form->addRow(gui::Ui::tr("客户端识别码："), key);
    m_pluginBoards = new GridEditor(gui::Ui::tr("版块列表"), gui::Ui::tr("版块ID"), gui::Ui::tr("版块名称"),
                                    gui::Ui::tr("刷新显示当前站点版块信息"));
    form->addRow(m_pluginBoards);
    auto* fetch = new QPushButton(gui::Ui::tr("获取版块"));
    form->addRow(QString(), fetch);
    connect(renew, &QPushButton::clicked, this, &ForumDialog::renewKeyCode);
    connect(fetch, &QPushButton::clicked, this, &ForumDialog::fetchPluginBoards);
    connect(m_pluginBoards, &GridEditor::reloadRequested, this, [this] { reloadGrid(false); });
    return page;
}

QWidget* ForumDialog::apiPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    const auto row = [&](const char* name, const QString& hint) {
        auto* edit = new QLineEdit;
        edit->setToolTip(hint);
        m_fields.emplace_back(name, edit);
        return edit;
    };
    form->addRow(gui::Ui::tr("网站地址："), row("api.BBSUrl", gui::Ui::tr("WordPress 或 Discourse 的网址，以 / 结尾")));
    form->addRow(gui::Ui::tr("接口地址："),
                 row("api.BBSpostURL", gui::Ui::tr("{route} 换成接口路径；WordPress 用 ?rest_route=/{route} 总能用")));
    auto* options = new QHBoxLayout;
    m_postStatus = new QComboBox;
    m_postStatus->addItems({ gui::Ui::tr("直接发布"), gui::Ui::tr("草稿"), gui::Ui::tr("待审核") });
    options->addWidget(m_postStatus);
    m_uploadImages = new QCheckBox(gui::Ui::tr("正文图片上传到目标站"));
    options->addWidget(m_uploadImages);
    options->addStretch();
    form->addRow(gui::fieldLabel(gui::Ui::tr("文章状态："), m_postStatus), options);
    auto* grids = new QTabWidget;
    m_apiUsers = new GridEditor(gui::Ui::tr("帐号列表"), gui::Ui::tr("用户名"), gui::Ui::tr("应用密码 / API 密钥"),
                                gui::Ui::tr("刷新当前站点用户信息"));
    m_apiUsers->maskSecond();
    grids->addTab(m_apiUsers, gui::Ui::tr("帐号"));
    m_apiBoards = new GridEditor(gui::Ui::tr("分类列表"), gui::Ui::tr("分类ID"), gui::Ui::tr("分类名称"),
                                 gui::Ui::tr("刷新显示当前站点版块信息"));
    grids->addTab(m_apiBoards, gui::Ui::tr("分类（版块）"));
    form->addRow(grids);
    auto* fetch = new QPushButton(gui::Ui::tr("获取版块"));
    fetch->setToolTip(gui::Ui::tr("以第一个帐号读取目标站的分类"));
    form->addRow(QString(), fetch);
    connect(fetch, &QPushButton::clicked, this, &ForumDialog::fetchCategories);
    connect(m_apiUsers, &GridEditor::reloadRequested, this, [this] { reloadGrid(true); });
    connect(m_apiBoards, &GridEditor::reloadRequested, this, [this] { reloadGrid(false); });
    return page;
}

bool ForumDialog::apiMode() const
{
    return m_modes->currentIndex() == ApiMode;
}

QLineEdit* ForumDialog::field(const char* name) const
{
    for (const auto& [key, edit] : m_fields) {
        if (std::string_view(key) == name)
            return edit;
    }
    return nullptr;
}

bool ForumDialog::busy() const
{
    return m_work->busy();
}

void ForumDialog::showHelp(int page)
{
    if (apiMode())
        m_help->setPlainText(gui::Ui::tr(kApiHelp));
    else if (page >= 0 && page < static_cast<int>(std::size(kHelp)))
        m_help->setPlainText(gui::Ui::tr(kHelp[page]));
}

void ForumDialog::chooseForum(const QString& name)
{
    load(name);
}

void ForumDialog::load(const QString& name)
{
    m_work->run([this, name = name.toStdString()]() -> std::function<void()> {
        store::Database db;
        store::ForumStore forums(db);
        auto loaded = std::make_shared<LoadedForum>();
        const std::vector<std::string> names = forums.names();
        for (const auto& each : names)
            loaded->names << q(each);
        std::optional<model::Forum> shown
            = name.empty() ? forums.find(forums.currentId().value_or(0)) : forums.findByName(name);
        if (!shown && !names.empty())
            shown = forums.findByName(names.front());
        loaded->forum = shown.value_or(model::Forum {});
        // A forum in plugin mode gets its key code on first sight.
        if (loaded->forum.usesPlugin && loaded->forum.keyCode.empty())
            loaded->forum.keyCode = forum::createKeyCode();
        loaded->users = store::AccountStore(db).passwords(loaded->forum.id);
        loaded->boards = boardRows(forums.boards(loaded->forum.id));
        return [this, loaded] {
            m_forumBox->clear();
            m_forumBox->addItems(loaded->names);
            m_forumBox->setCurrentText(q(loaded->forum.name));
            display(loaded->forum, loaded->users, loaded->boards);
            emit forumLoaded();
        };
    });
}

void ForumDialog::display(const model::Forum& forum, const text::NameValueList& users,
                          const text::NameValueList& boards)
{
    m_forum = forum;
    const std::pair<const char*, const std::string*> values[] = {
        { "BBSUrl", &forum.url },
        { "BBSindex", &forum.indexPage },
        { "BBSloginURL", &forum.loginPage },
        { "BBSlogoutURL", &forum.logoutPage },
        { "BBSpostURL", &forum.postPage },
        { "BBSreplyURL", &forum.replyPage },
        { "BBSregURL", &forum.registerPage },
        { "ProxyName", &forum.proxyHost },
        { "ProxyPort", &forum.proxyPort },
        { "ProxyUser", &forum.proxyUser },
        { "ProxyPassword", &forum.proxyPassword },
        { "plugin.BBSUrl", &forum.url },
        { "plugin.BBSpostURL", &forum.postPage },
        { "KeyCode", &forum.keyCode },
        { "api.BBSUrl", &forum.url },
        { "api.BBSpostURL", &forum.postPage },
    };
    for (const auto& [name, value] : values)
        field(name)->setText(q(*value));
    gui::chooseCharset(m_charset, forum.charset);
    m_plugin->setChecked(forum.usesPlugin);
    m_storedUsers = users;
    m_users->setRows(forum.usesPlugin ? text::NameValueList() : users);
    m_boards->setRows(boards);
    m_pluginBoards->setRows(boards);
    m_apiUsers->setRows(users);
    m_apiBoards->setRows(boards);
    m_postStatus->setCurrentIndex(forum.postStatus == "draft" ? 1 : forum.postStatus == "pending" ? 2 : 0);
    m_postStatus->setEnabled(forum.kindOfTarget() == model::TargetKind::WordPress);
    m_uploadImages->setChecked(forum.uploadImages);
    // A REST target has neither forms nor a plugin: its own page, and no plugin switch.
    m_plugin->setVisible(!forum.postsThroughApi());
    if (forum.postsThroughApi())
        m_modes->setCurrentIndex(ApiMode);
    else
        setPluginMode(forum.usesPlugin);
    if (!forum.usesPlugin && !forum.postsThroughApi())
        m_pages->setCurrentIndex(m_start);
    showHelp(m_pages->currentIndex());
}

void ForumDialog::setPluginMode(bool on)
{
    m_modes->setCurrentIndex(on ? 1 : 0);
    if (!on)
        m_pages->setCurrentIndex(BasePage);
}

model::Forum ForumDialog::fromControls() const
{
    model::Forum forum = m_forum;
    const auto text = [this](const char* name) { return field(name)->text().trimmed().toStdString(); };
    if (apiMode()) {
        forum.url = text("api.BBSUrl");
        forum.postPage = text("api.BBSpostURL");
        constexpr const char* kStatuses[] = { "publish", "draft", "pending" };
        if (forum.kindOfTarget() == model::TargetKind::WordPress)
            forum.postStatus = kStatuses[std::clamp(m_postStatus->currentIndex(), 0, 2)];
        forum.uploadImages = m_uploadImages->isChecked();
    } else if (m_plugin->isChecked()) {
        forum.postPage = text("plugin.BBSpostURL");
        forum.url = text("plugin.BBSUrl");
        forum.keyCode = text("KeyCode");
    } else {
        forum.url = text("BBSUrl");
        forum.indexPage = text("BBSindex");
        forum.loginPage = text("BBSloginURL");
        forum.logoutPage = text("BBSlogoutURL");
        forum.postPage = text("BBSpostURL");
        forum.replyPage = text("BBSreplyURL");
        forum.registerPage = text("BBSregURL");
        forum.charset = gui::chosenCharset(m_charset);
        forum.proxyHost = text("ProxyName");
        forum.proxyPort = text("ProxyPort");
        forum.proxyUser = text("ProxyUser");
        forum.proxyPassword = field("ProxyPassword")->text().toStdString();
    }
    forum.isCurrent = true;
    forum.usesPlugin = m_plugin->isChecked();
    return forum;
}

void ForumDialog::newFromPreset()
{
    gui::newForumFromPreset(this, *m_work, [this](const model::Forum& forum) {
        load(q(forum.name));
        gui::Dialogs::notice(this, gui::Ui::tr("站点“%1”已从模板新建，请在“用户设置”中添加帐号").arg(q(forum.name)));
    });
}

void ForumDialog::save()
{
    model::Forum forum = fromControls();
    if (m_forum.id == 0) {
        // Nothing chosen: what was typed becomes a new site, under a name the user gives.
        if (forum.url.empty()) {
            gui::Dialogs::error(this, gui::Ui::tr("请先填写网站地址，或用“从模板新建”新建一个站点"));
            return;
        }
        const auto name = gui::Dialogs::askText(this, gui::Ui::tr("保存设置"), gui::Ui::tr("新站点的名称："),
                                                q(text::urlHost(forum.url)));
        if (!name || name->trimmed().isEmpty())
            return;
        forum.name = name->trimmed().toStdString();
        // A site typed by hand is a kind of its own.
        if (forum.kind.empty())
            forum.kind = forum.name;
    }
    const bool plugin = m_plugin->isChecked() && !apiMode();
    const text::NameValueList boards
        = apiMode() ? m_apiBoards->rows() : (plugin ? m_pluginBoards->rows() : m_boards->rows());
    std::optional<text::NameValueList> users;
    if (!plugin)
        users = apiMode() ? m_apiUsers->rows() : m_users->rows();
    m_work->run([this, forum, boards, users]() mutable -> std::function<void()> {
        store::Database db;
        const bool adding = forum.id == 0;
        store::ForumSetupResult result;
        if (adding) {
            const auto added = store::saveForumRecord(db, forum, true);
            result = { added.ok, added.message };
            forum.id = added.id;
        }
        if (!adding || result.ok)
            result = store::saveForumSetup(db, forum, boardsOf(boards), users);
        return [this, result, forum, adding, users] {
            if (result.ok) {
                m_forum = forum;
                if (users)
                    m_storedUsers = *users;
                if (adding)
                    load(q(forum.name));
                gui::Dialogs::notice(this, q(result.message));
            } else {
                gui::Dialogs::error(this, q(result.message));
            }
            emit saved(result.ok);
        };
    });
}

void ForumDialog::quickLogin()
{
    if (m_plugin->isChecked() && !apiMode()) {
        gui::Dialogs::notice(this, gui::Ui::tr("使用服务器端脚本插件时不需要登录的！"));
        emit loginFinished();
        return;
    }
    const auto rows = (apiMode() ? m_apiUsers : m_users)->rows();
    // A login uses the stored passwords: edits in the grid are saved first or left, as the user says.
    if (m_forum.id != 0 && rows.text() != m_storedUsers.text()) {
        if (gui::Dialogs::ask(
                this, gui::Ui::tr("用户列表有尚未保存的修改，登录会使用已保存的密码。\n先保存设置再登录吗？"))) {
            auto* once = new QObject(this);
            connect(this, &ForumDialog::saved, once, [this, once](bool ok) {
                once->deleteLater();
                if (ok)
                    quickLogin();
                else
                    emit loginFinished();
            });
            save();
            return;
        }
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows.nameAt(i).empty())
            names.emplace_back(rows.nameAt(i));
    }
    m_answers->clear();
    m_results->clear();
    m_cookies->clear();
    m_body->setEnabled(false);
    m_busy->show();
    m_stopWork->show();
    const model::Forum forum = fromControls();
    m_work->run([this, forum, names]() -> std::function<void()> {
        // The observer's texts come on this thread; the dialog shows them as they come.
        const auto onUi = [this](std::function<void()> step) {
            QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
        };
        forum::LoginObserver observer;
        observer.progress
            = [&](const std::string& text) { onUi([this, text = gui::coreWords(text)] { m_busy->setText(text); }); };
        observer.detail = [&](const std::string& caption, const std::string& text) {
            const bool jar = caption.find("Cookies") != std::string::npos;
            onUi([this, jar, caption = q(caption), text = q(text)] {
                (jar ? m_cookies : m_answers)->appendPlainText(caption + QLatin1Char('\n') + text);
            });
        };
        observer.result = [&](const std::string&, bool, const std::string& text) {
            onUi([this, text = q(text)] { m_results->appendPlainText(text); });
        };
        store::Database db;
        const auto summary = forum::loginAccounts(db, forum, names, forum::LoginVariant::Collector, observer);
        return [this, summary] {
            m_busy->hide();
            m_stopWork->hide();
            m_body->setEnabled(true);
            if (summary.failed > 0 || summary.refused)
                gui::Dialogs::error(this, q(summary.text));
            else
                gui::Dialogs::notice(this, q(summary.text));
            emit loginFinished();
        };
    });
}

void ForumDialog::fetchPluginBoards()
{
    const model::Forum forum = fromControls();
    m_work->run([this, forum]() -> std::function<void()> {
        const auto list = forum::fetchPluginBoards(forum);
        return [this, list] {
            if (!list.ok) {
                gui::Dialogs::error(this, q(list.error));
                return;
            }
            m_forum.charset = list.charset;
            text::NameValueList boards;
            for (const auto& [number, name] : list.boards)
                boards.append(number, name);
            m_pluginBoards->setRows(boards);
        };
    });
}

void ForumDialog::fetchCategories()
{
    const model::Forum forum = fromControls();
    const auto rows = m_apiUsers->rows();
    std::optional<model::Account> account;
    if (rows.size() > 0 && !rows.nameAt(0).empty())
        account = model::Account { 0, std::string(rows.nameAt(0)), std::string(rows.valueAt(0)), {}, forum.id };
    m_work->run([this, forum, account]() -> std::function<void()> {
        std::string error;
        const model::Boards categories = forum::apiCategories(forum, account ? &*account : nullptr, error);
        return [this, categories, error] {
            if (!error.empty()) {
                gui::Dialogs::error(this, q(error));
                return;
            }
            m_apiBoards->setRows(boardRows(categories));
        };
    });
}

void ForumDialog::renewKeyCode()
{
    field("KeyCode")->setText(q(forum::createKeyCode()));
    gui::Dialogs::message(this, gui::Ui::tr("客户端识别码生成成功"),
                          gui::Ui::tr("客户端识别码已经重新生成，请修改服务器端脚本插件中的\r\n$"
                                      "keycode内容为本次生成的识别码！否则将无法进行内容发布！"));
}

void ForumDialog::reloadGrid(bool users)
{
    const int id = m_forum.id;
    m_work->run([this, id, users]() -> std::function<void()> {
        store::Database db;
        const auto rows = users ? store::AccountStore(db).passwords(id) : boardRows(store::ForumStore(db).boards(id));
        return [this, rows, users] {
            if (users) {
                m_storedUsers = rows;
                m_users->setRows(rows);
                m_apiUsers->setRows(rows);
            } else {
                m_boards->setRows(rows);
                m_pluginBoards->setRows(rows);
                m_apiBoards->setRows(rows);
            }
        };
    });
}

} // namespace gw::gwcollect
