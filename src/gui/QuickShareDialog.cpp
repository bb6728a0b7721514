#include "QuickShareDialog.h"

#include "BackgroundTask.h"
#include "DialogButtons.h"
#include "DialogSize.h"
#include "Dialogs.h"
#include "core/forum/QuickShare.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/text/Version.h"
#include "gui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>

namespace gw::gui {

namespace {

// The stretch comes first, so the buttons sit at the right edge in the order given. The row has no
// parent until the caller adds it to a form, which then owns it.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace

QuickShareDialog::QuickShareDialog(const QString& name, bool plugin, QWidget* parent)
    : QDialog(parent)
    , m_name(name)
    , m_plugin(plugin)
    , m_share(std::make_unique<forum::QuickShareComment>(forum::quickShareServerUrl()))
    , m_work(new BackgroundTask(this))
{
    setWindowTitle(Ui::tr("快享行动      快速分享你的成果与资源"));
    store::loadOptions(m_options, store::Home::settingsPath());
    m_share->loginCookies = m_options.cookies;
    m_pages = new QStackedWidget;
    m_pages->addWidget(loginPage());
    m_pages->addWidget(publishPage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    m_user->setText(q(m_options.userName));
    m_password->setText(q(m_options.userPassword));
    m_savePassword->setChecked(!m_options.userPassword.empty());
    m_kind->setCurrentIndex(plugin ? 1 : 0);

    if (forum::quickShareLoginValid(m_options, std::chrono::system_clock::now())) {
        m_pages->setCurrentIndex(1);
    } else {
        m_pages->setCurrentIndex(0);
        fetchPicture();
    }
    // Prefilled from the rule or forum; the picture fetch above comes first when both run.
    m_title->setText(name);
    auto* prefill = new BackgroundTask(this);
    prefill->run([this, name = name.toStdString(), plugin]() -> std::function<void()> {
        store::Database db;
        std::string title;
        std::string text;
        if (plugin) {
            if (const auto forum = store::ForumStore(db).findByName(name)) {
                title = forum->name;
                text = forum->notes;
            }
        } else if (const auto rule = store::RuleStore(db).findByTitle(name)) {
            title = rule->title;
            text = rule->remark;
        }
        return [this, title, text] {
            if (!title.empty())
                m_title->setText(q(title));
            m_description->setPlainText(q(text));
        };
    });

    setWindowOpacity(0.0);
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(150);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    resizeToWidth(this, 460);
}

QuickShareDialog::~QuickShareDialog() = default;

QWidget* QuickShareDialog::loginPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(Ui::tr("用户名："), m_user = new QLineEdit);
    form->addRow(Ui::tr("密    码："), m_password = new QLineEdit);
    m_password->setEchoMode(QLineEdit::Password);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code = new QLineEdit, 1);
    codeRow->addWidget(m_picture = new QLabel);
    m_picture->setToolTip(Ui::tr("这是需要输入的验证码"));
    m_picture->setMinimumSize(60, 24);
    auto* refresh = new QPushButton(Ui::tr("点击刷新"));
    codeRow->addWidget(refresh);
    form->addRow(Ui::tr("验证码："), codeRow);
    auto* extra = new QHBoxLayout;
    extra->addWidget(m_savePassword = new QCheckBox(Ui::tr("保存密码")));
    m_savePassword->setToolTip(Ui::tr("选中可将密码保存至本地"));
    auto* registerLink = new QPushButton(Ui::tr("注册新用户"));
    registerLink->setFlat(true);
    extra->addStretch();
    extra->addWidget(registerLink);
    form->addRow(extra);
    form->addRow(closingButtons(this, Ui::tr("确定"), Ui::tr("退出"), [this] { login(); }));
    connect(refresh, &QPushButton::clicked, this, &QuickShareDialog::fetchPicture);
    connect(registerLink, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(q(forum::quickShareServerUrl()) + QStringLiteral("register.php"))); });
    return page;
}

QWidget* QuickShareDialog::publishPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(Ui::tr("标题（名称）："), m_title = new QLineEdit);
    auto* version = new QLineEdit(QString::fromLatin1(kVersionFour));
    version->setReadOnly(true);
    form->addRow(Ui::tr("程序版本："), version);
    form->addRow(Ui::tr("简介："), m_description = new QPlainTextEdit);
    m_description->setToolTip(Ui::tr("输入该规则或插件的简要说明"));
    form->addRow(Ui::tr("文件说明（选填）："), m_fileNote = new QLineEdit);
    m_kind = new QComboBox;
    m_kind->addItems({ Ui::tr("采集规则"), Ui::tr("支持插件") });
    m_kind->setEnabled(false);
    form->addRow(Ui::tr("发布分类："), m_kind);
    auto* again = new QPushButton(Ui::tr("重新登录"));
    auto* quit = new QPushButton(Ui::tr("退出"));
    m_submit = new QPushButton(Ui::tr("提交"));
    form->addRow(buttonRow({ m_submit, again, quit }));
    connect(m_submit, &QPushButton::clicked, this, &QuickShareDialog::publish);
    connect(again, &QPushButton::clicked, this, &QuickShareDialog::loginAgain);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

bool QuickShareDialog::onPublishPage() const
{
    return m_pages->currentIndex() == 1;
}

void QuickShareDialog::fetchPicture()
{
    if (forum::quickShareServerUrl().empty()) {
        m_picture->setText(Ui::tr("未设置"));
        m_picture->setToolTip(Ui::tr("快享论坛的地址未设置：SysConfig.ini 中 [QuickShare] ServerURL"));
        return;
    }
    m_work->run([this]() -> std::function<void()> {
        const bool fetched = m_share->fetchCheckImage();
        return [this, fetched] {
            QPixmap picture;
            if (fetched && picture.load(QString::fromStdString(forum::QuickShareComment::checkImagePath().string())))
                m_picture->setPixmap(picture);
            else
                m_picture->setText(Ui::tr("无法取得"));
        };
    });
}

void QuickShareDialog::login()
{
    const std::string user = m_user->text().toStdString();
    const std::string password = m_password->text().toStdString();
    const std::string code = m_code->text().toStdString();
    const bool keepPassword = m_savePassword->isChecked();
    m_work->run([this, user, password, code, keepPassword]() -> std::function<void()> {
        if (!m_share->login(user, password, code)) {
            return [this] {
                Dialogs::message(this, Ui::tr("提示"), Ui::tr("登录失败，请确认您填写的信息是否正确。"), true);
            };
        }
        forum::storeQuickShareLogin(m_options, user, password, keepPassword, m_share->loginCookies,
                                    std::chrono::system_clock::now());
        return [this] {
            Dialogs::notice(this, Ui::tr("登录成功，您可以发布您的成果了：）"));
            m_pages->setCurrentIndex(1);
        };
    });
}

void QuickShareDialog::loginAgain()
{
    // The login form needs a check code, hence a new picture along with the page change.
    m_pages->setCurrentIndex(0);
    fetchPicture();
}

void QuickShareDialog::publish()
{
    const std::string title = m_title->text().toStdString();
    const std::string description = m_description->toPlainText().toStdString();
    const std::string note = m_fileNote->text().toStdString();
    m_submit->setEnabled(false);
    m_submit->setText(Ui::tr("正在发布..."));
    m_work->run([this, title, description, note]() -> std::function<void()> {
        store::Database db;
        const auto result
            = forum::publishShare(db, *m_share, m_options, m_plugin, m_name.toStdString(), title, description, note);
        return [this, result] {
            m_submit->setEnabled(true);
            m_submit->setText(Ui::tr("提交"));
            Dialogs::message(this, Ui::tr("提示"), q(result.message), !result.ok);
            emit published(result.ok);
        };
    });
}

} // namespace gw::gui
