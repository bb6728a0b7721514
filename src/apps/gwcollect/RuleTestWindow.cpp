#include "RuleTestWindow.h"

#include "core/collect/run/RuleTrial.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogButtons.h"
#include "gui/QtDispatcher.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

RuleTestWindow::RuleTestWindow(model::Rule rule, model::Forum forum, model::ProcessingItems items,
                               std::string listCookies, const QString& url, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_rule(std::move(rule))
    , m_forum(std::move(forum))
    , m_items(std::move(items))
    , m_listCookies(std::move(listCookies))
    , m_dispatcher(new gui::QtDispatcher(this))
{
    setWindowTitle(QStringLiteral("规则信息结果预览"));
    auto* basic = new QWidget;
    auto* form = new QFormLayout(basic);
    form->addRow(QStringLiteral("链接地址："), m_url = new QLineEdit(url));
    form->addRow(QStringLiteral("标　　题："), m_title = new QLineEdit(title));
    form->addRow(QStringLiteral("内　　容："), m_content = new QPlainTextEdit);
    m_url->setReadOnly(true);
    m_content->setReadOnly(true);
    m_content->setToolTip(QStringLiteral("这里所显示的内容为程序内部匹配获得的基本信息，仅包含匹配到的标题和内容"));
    m_fields = new QPlainTextEdit;
    m_fields->setReadOnly(true);
    m_fields->setToolTip(
        QStringLiteral("高级信息显示当前规则与当前网站匹配并处理后，将要提交的所有内容，即向网站提交的所有字段信息。"));
    auto* tabs = new QTabWidget;
    tabs->addTab(basic, QStringLiteral("基础信息"));
    tabs->addTab(m_fields, QStringLiteral("高级信息"));
    m_waiting = new QLabel(QStringLiteral("数据处理中请稍候........."));
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setWordWrap(true);
    auto* buttons = gui::closingButtons(this, QStringLiteral("确定"), QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_waiting);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
    resize(640, 480);
}

RuleTestWindow::~RuleTestWindow()
{
    m_alive.end();
    if (m_test) {
        m_test->terminate();
        m_test->cancel();
        m_test->join();
    }
}

void RuleTestWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        startTest();
    }
}

void RuleTestWindow::startTest()
{
    m_waiting->show();
    auto* reading = new gui::BackgroundTask(this);
    reading->run([this, forumId = m_forum.id]() -> std::function<void()> {
        store::Database db;
        auto accounts = std::make_shared<model::Accounts>(store::AccountStore(db).of(forumId));
        auto fields = std::make_shared<model::FormFields>(store::ForumStore(db).postFields(forumId));
        return [this, accounts, fields] {
            m_test = std::make_unique<collect::RuleTrial>();
            m_test->rule = m_rule;
            m_test->forum = m_forum;
            m_test->accounts = *accounts;
            m_test->postFields = *fields;
            m_test->items = m_items;
            m_test->postDelay = 0;
            m_test->pageUrl = m_url->text().toStdString();
            m_test->listTitle = m_title->text().toStdString();
            m_test->fetchCookies = m_listCookies;
            m_test->statusDispatcher = m_dispatcher;
            m_test->onStatus = [this](const std::string& status, int, bool, int, tasks::StatusTask&) {
                m_waiting->setText(text(status));
            };
            const auto alive = m_alive.watch();
            m_test->onTestResult = [this, alive](const std::string& title, const std::string& body,
                                                 const model::FormFields& postFields, const std::string&,
                                                 const std::string&) {
                QString fieldLines;
                for (const auto& field : postFields)
                    fieldLines += text(field.name) + QStringLiteral(" : ") + text(field.value) + QLatin1Char('\n');
                m_dispatcher->post([this, alive, title = text(title), body = text(body), fieldLines] {
                    if (alive.expired())
                        return;
                    m_title->setText(title);
                    m_content->setPlainText(body);
                    m_fields->setPlainText(fieldLines);
                    m_waiting->hide();
                });
            };
            m_test->start([this, alive](tasks::Task&) {
                m_dispatcher->post([this, alive] {
                    if (alive.expired())
                        return;
                    m_finished = true;
                    emit testFinished();
                });
            });
        };
    });
}

} // namespace gw::gwcollect
