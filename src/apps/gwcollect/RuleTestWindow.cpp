#include "RuleTestWindow.h"

#include "TrialThread.h"
#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/RuleTrial.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogButtons.h"
#include "gui/QtDispatcher.h"
#include "gui/Text.h"
#include "gui/Translations.h"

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
    setWindowTitle(gui::Ui::tr("规则信息结果预览"));
    auto* basic = new QWidget;
    auto* form = new QFormLayout(basic);
    form->addRow(gui::Ui::tr("链接地址："), m_url = new QLineEdit(url));
    form->addRow(gui::Ui::tr("标　　题："), m_title = new QLineEdit(title));
    form->addRow(gui::Ui::tr("内　　容："), m_content = new QPlainTextEdit);
    m_url->setReadOnly(true);
    m_content->setReadOnly(true);
    m_content->setToolTip(gui::Ui::tr("这里所显示的内容为程序内部匹配获得的基本信息，仅包含匹配到的标题和内容"));
    m_fields = new QPlainTextEdit;
    m_fields->setReadOnly(true);
    m_fields->setToolTip(
        gui::Ui::tr("高级信息显示当前规则与当前网站匹配并处理后，将要提交的所有内容，即向网站提交的所有字段信息。"));
    auto* tabs = new QTabWidget;
    tabs->addTab(basic, gui::Ui::tr("基础信息"));
    tabs->addTab(m_fields, gui::Ui::tr("高级信息"));
    m_waiting = new QLabel(gui::Ui::tr("数据处理中请稍候........."));
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setWordWrap(true);
    auto* buttons = gui::closingButtons(this, gui::Ui::tr("确定"), QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_waiting);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
    resize(640, 480);
}

RuleTestWindow::~RuleTestWindow()
{
    m_alive.end();
    m_test.reset();
}

void RuleTestWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get several show events, for example when hidden and shown again; only the
    // first one starts the test.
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
            auto trial = std::make_unique<collect::RuleTrial>(m_rule, m_items,
                                                              collect::TrialForum { m_forum, *accounts, *fields });
            m_test = std::make_unique<TrialThread>(
                *m_dispatcher, std::move(trial),
                collect::ArticleInput { m_url->text().toStdString(), m_title->text().toStdString(), m_listCookies },
                [this](const std::string& words) { m_waiting->setText(text(words)); },
                [this](const collect::TrialResult& result) {
                    QString fieldLines;
                    for (const auto& field : result.postFields)
                        fieldLines += text(field.name) + QStringLiteral(" : ") + text(field.value) + QLatin1Char('\n');
                    if (result.fetched) {
                        m_title->setText(text(result.article.title));
                        m_content->setPlainText(text(result.article.body));
                        m_fields->setPlainText(fieldLines);
                        m_waiting->hide();
                    } else if (result.failure) {
                        m_waiting->setText(text(collect::wordsFor(*result.failure, gui::language())));
                    }
                    m_finished = true;
                    emit testFinished();
                });
        };
    });
}

} // namespace gw::gwcollect
