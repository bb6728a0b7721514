#include "TestPage.h"

#include "../TrialThread.h"
#include "core/collect/health/RuleHealth.h"
#include "core/collect/list/ListWalker.h"
#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/RenderedPages.h"
#include "core/collect/run/RuleTrial.h"
#include "core/html/HtmlToUbb.h"
#include "core/store/Database.h"
#include "core/store/RuleSamples.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/QtDispatcher.h"
#include "gui/Text.h"
#include "gui/Translations.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

using gui::q;

// The view has no parent yet; the addTab call it is passed to takes ownership.
QPlainTextEdit* readOnly()
{
    auto* view = new QPlainTextEdit;
    view->setReadOnly(true);
    return view;
}

} // namespace

TestPage::TestPage(CurrentRule currentRule, QWidget* parent)
    : QWidget(parent)
    , m_currentRule(std::move(currentRule))
    , m_work(new gui::BackgroundTask(this))
    , m_dispatcher(new gui::QtDispatcher(this))
{
    m_tabs = new QTabWidget;

    auto* listTab = new QWidget;
    auto* listLayout = new QVBoxLayout(listTab);
    m_links = new QTreeWidget;
    m_links->setHeaderLabels({ gui::Ui::tr("标题"), gui::Ui::tr("地址") });
    m_links->setRootIsDecorated(false);
    m_links->header()->setSectionResizeMode(QHeaderView::Stretch);
    listLayout->addWidget(m_links, 1);
    auto* listButtons = new QHBoxLayout;
    auto* start = new QPushButton(gui::Ui::tr("列表测试"));
    auto* preview = new QPushButton(gui::Ui::tr("预览结果"));
    auto* original = new QPushButton(gui::Ui::tr("查看原文"));
    auto* keepList = new QPushButton(gui::Ui::tr("保存为样本"));
    keepList->setObjectName(QStringLiteral("keepListSample"));
    for (QPushButton* b : { start, preview, original, keepList })
        listButtons->addWidget(b);
    listButtons->addStretch();
    listLayout->addLayout(listButtons);
    m_tabs->addTab(listTab, gui::Ui::tr("列表测试"));

    auto* contentTab = new QWidget;
    auto* contentForm = new QFormLayout(contentTab);
    m_link = new QComboBox;
    m_link->setEditable(true);
    contentForm->addRow(gui::Ui::tr("测试链接："), m_link);
    contentForm->addRow(gui::Ui::tr("标题："), m_title = new QLineEdit);
    auto* results = new QTabWidget;
    results->addTab(m_body = readOnly(), gui::Ui::tr("正文"));
    results->addTab(m_ubb = readOnly(), QStringLiteral("UBB"));
    results->addTab(m_details = readOnly(), gui::Ui::tr("分页与附件"));
    contentForm->addRow(results);
    auto* contentButtons = new QHBoxLayout;
    auto* test = new QPushButton(gui::Ui::tr("测试结果"));
    auto* keepContent = new QPushButton(gui::Ui::tr("保存为样本"));
    keepContent->setObjectName(QStringLiteral("keepContentSample"));
    contentButtons->addWidget(test);
    contentButtons->addWidget(keepContent);
    contentButtons->addStretch();
    contentForm->addRow(contentButtons);
    m_tabs->addTab(contentTab, gui::Ui::tr("正文测试"));

    auto* codeTab = new QWidget;
    auto* codeLayout = new QVBoxLayout(codeTab);
    m_code = new QTabWidget;
    QPlainTextEdit* html = readOnly();
    m_code->addTab(html, gui::Ui::tr("HTML返回代码"));
    // Markers are picked from the page itself: select a piece of its code, set it as a marker.
    html->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(html, &QWidget::customContextMenuRequested, this, [this, html](const QPoint& at) {
        QMenu* menu = html->createStandardContextMenu();
        menu->addSeparator();
        const bool selected = html->textCursor().hasSelection();
        const std::pair<const char*, Marker> choices[] = {
            { QT_TRANSLATE_NOOP("Gleanwell", "设为列表起始字符串"), Marker::ListStart },
            { QT_TRANSLATE_NOOP("Gleanwell", "设为列表结束字符串"), Marker::ListEnd },
            { QT_TRANSLATE_NOOP("Gleanwell", "设为标题起始字符串"), Marker::TitleStart },
            { QT_TRANSLATE_NOOP("Gleanwell", "设为标题结束字符串"), Marker::TitleEnd },
            { QT_TRANSLATE_NOOP("Gleanwell", "设为正文开始代码"), Marker::BodyStart },
            { QT_TRANSLATE_NOOP("Gleanwell", "设为正文结束代码"), Marker::BodyEnd },
        };
        for (const auto& [caption, marker] : choices) {
            QAction* action = menu->addAction(gui::Ui::tr(caption));
            action->setEnabled(selected);
            connect(action, &QAction::triggered, this, [this, marker = marker] { pickMarker(marker); });
        }
        menu->exec(html->viewport()->mapToGlobal(at));
        delete menu;
    });
    m_code->addTab(readOnly(), QStringLiteral("Headers"));
    m_code->addTab(readOnly(), QStringLiteral("Cookies"));
    codeLayout->addWidget(m_code, 1);
    auto* findRow = new QHBoxLayout;
    m_find = new QLineEdit;
    findRow->addWidget(gui::fieldLabel(gui::Ui::tr("查找："), m_find));
    findRow->addWidget(m_find, 1);
    auto* next = new QPushButton(gui::Ui::tr("查找下一个"));
    findRow->addWidget(next);
    codeLayout->addLayout(findRow);
    m_tabs->addTab(codeTab, gui::Ui::tr("代码查看"));

    m_waiting = new QLabel;
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setStyleSheet(
        QStringLiteral("background: palette(highlight); color: palette(highlighted-text); padding: 6px"));
    m_stop = new QPushButton(gui::Ui::tr("停止"));
    auto* waitRow = new QHBoxLayout;
    waitRow->addWidget(m_waiting, 1);
    waitRow->addWidget(m_stop);
    m_marker = new QLabel;
    m_marker->setWordWrap(true);
    m_marker->setTextFormat(Qt::PlainText); // markers are HTML
    m_marker->setStyleSheet(QStringLiteral("color: #b00020"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(waitRow);
    layout->addWidget(m_marker);
    layout->addWidget(m_tabs, 1);
    busy(false);
    m_marker->hide();

    connect(start, &QPushButton::clicked, this, &TestPage::runListTest);
    connect(test, &QPushButton::clicked, this, &TestPage::runContentTest);
    connect(m_stop, &QPushButton::clicked, this, &TestPage::stop);
    connect(keepList, &QPushButton::clicked, this, [this] { saveSample(true); });
    connect(keepContent, &QPushButton::clicked, this, [this] { saveSample(false); });
    connect(next, &QPushButton::clicked, this, &TestPage::find);
    connect(m_find, &QLineEdit::returnPressed, this, &TestPage::find);
    const auto previewLink = [this] {
        if (const QTreeWidgetItem* item = m_links->currentItem()) {
            m_link->setCurrentText(item->text(1));
            m_title->setText(item->text(0));
            m_tabs->setCurrentIndex(1);
            runContentTest();
        }
    };
    connect(preview, &QPushButton::clicked, this, previewLink);
    connect(m_links, &QTreeWidget::itemDoubleClicked, this, previewLink);
    connect(original, &QPushButton::clicked, this, [this] {
        if (const QTreeWidgetItem* item = m_links->currentItem())
            QDesktopServices::openUrl(QUrl(item->text(1)));
    });
    connect(m_link, &QComboBox::activated, this,
            [this](int index) { m_title->setText(m_link->itemData(index).toString()); });
}

// Ends a content test before the members go, since its callbacks hold this page and its thread
// works on m_test.
TestPage::~TestPage()
{
    stop();
}

// True for a background job (list test or sample) as well as for a content test. After stop() a
// list job may keep this true until it returns, and new tests are ignored until then.
bool TestPage::running() const
{
    return m_work->busy() || m_test != nullptr;
}

void TestPage::busy(bool on, const QString& status)
{
    m_waiting->setText(gui::Ui::tr("数据处理中请稍候.........")
                       + (status.isEmpty() ? QString() : QStringLiteral("  ") + status));
    m_waiting->setVisible(on);
    m_stop->setVisible(on);
}

void TestPage::pickMarker(Marker marker)
{
    const QString picked = codeView(gui::Ui::tr("HTML返回代码"))->textCursor().selectedText();
    // A selection over lines comes with Qt's paragraph separators.
    QString text = picked;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (!text.trimmed().isEmpty())
        emit markerPicked(marker, text);
}

// Returns null for an unknown name. The cast holds because every tab of m_code is made by
// readOnly().
QPlainTextEdit* TestPage::codeView(const QString& name) const
{
    for (int i = 0; i < m_code->count(); ++i) {
        if (m_code->tabText(i) == name)
            return static_cast<QPlainTextEdit*>(m_code->widget(i));
    }
    return nullptr;
}

void TestPage::showCode(const QString& html, const QString& headers, const QString& cookies)
{
    codeView(gui::Ui::tr("HTML返回代码"))->setPlainText(html);
    codeView(QStringLiteral("Headers"))->setPlainText(headers);
    codeView(QStringLiteral("Cookies"))->setPlainText(cookies);
}

// Searches onward from the caret of the code tab in front. When nothing follows, it goes to the
// start and tries once more, so repeated clicks cycle through the matches.
void TestPage::find()
{
    auto* view = static_cast<QPlainTextEdit*>(m_code->currentWidget());
    if (!view->find(m_find->text())) {
        view->moveCursor(QTextCursor::Start);
        view->find(m_find->text());
    }
}

void TestPage::stop()
{
    ++m_generation; // a list test still running is left to end unseen
    m_test.reset();
    busy(false);
}

void TestPage::runListTest()
{
    if (running())
        return;
    model::Rule rule = m_currentRule().first;
    m_links->clear();
    m_link->clear();
    m_marker->hide();
    busy(true, gui::Ui::tr("列表测试模块载入成功..."));
    const int generation = ++m_generation;
    m_work->run([this, rule, generation]() -> std::function<void()> {
        collect::ListWalker walker(rule);
        std::string failure;
        try {
            // The list as a run sees it: rendered by a browser when the rule says so.
            std::shared_ptr<net::Browser> browser;
            if (rule.rendersLists()) {
                browser = collect::browserFor(rule);
                collect::renderListsWith(walker, browser);
            }
            walker.init();
            walker.firstPage();
            if (!walker.fetchError.empty())
                failure = gui::Ui::tr("没有取得页面：").toStdString() + walker.fetchError;
            else if (walker.links.empty()) {
                const std::string marker = collect::failingMarker(
                    rule, {}, { rule.listUrl, walker.responseHeaders, walker.firstPageSource }, true);
                failure = marker.empty() ? gui::Ui::tr("没有找到链接").toStdString()
                                         : gui::Ui::tr("没有找到链接：").toStdString() + marker;
            }
        } catch (const std::exception& error) {
            failure = error.what();
        }
        const auto links = walker.links.links();
        return [this, generation, links, failure, area = q(walker.linkArea), headers = q(walker.responseHeaders),
                cookies = walker.cookies] {
            if (generation != m_generation)
                return;
            busy(false);
            m_listCookies = cookies;
            for (const auto& link : links) {
                new QTreeWidgetItem(m_links, { q(link.text), q(link.address) });
                m_link->addItem(q(link.address), q(link.text));
            }
            if (!links.empty())
                m_title->setText(q(links.front().text));
            showCode(area, headers, q(cookies));
            m_marker->setText(q(failure));
            m_marker->setVisible(!failure.empty());
            emit testFinished();
        };
    });
    busy(true, gui::Ui::tr("开始获取被测试规则页面链接,请稍候..."));
}

void TestPage::runContentTest()
{
    if (running())
        return;
    const QString url = m_link->currentText().trimmed();
    if (url.isEmpty()) {
        gui::Dialogs::error(this, gui::Ui::tr("请先选择或填写需要测试的链接。"));
        return;
    }
    auto current = m_currentRule();
    model::Rule rule = std::move(current.first);
    model::ProcessingItems items = std::move(current.second);
    m_body->clear();
    m_ubb->clear();
    m_details->clear();
    m_marker->hide();
    busy(true);
    const int generation = ++m_generation;
    const std::string pageUrl = url.toStdString();
    m_test = std::make_unique<TrialThread>(
        *m_dispatcher, std::make_unique<collect::RuleTrial>(rule, items),
        collect::ArticleInput { pageUrl, m_title->text().toStdString(), m_listCookies },
        [this](const std::string& words) { busy(true, q(words)); },
        [this, generation, rule, items, pageUrl](const collect::TrialResult& result) {
            if (generation != m_generation || !m_test)
                return;
            const auto test = std::move(m_test);
            busy(false);
            const collect::ExtractedArticle& article = result.article;
            m_title->setText(q(article.title));
            m_body->setPlainText(q(article.body));
            m_ubb->setPlainText(
                q(rule.bodyFormat == 0 ? html::htmlToUbb(article.body, rule.ubbFlavour, pageUrl) : article.body));
            QString details;
            for (const auto& page : article.pagesFollowed)
                details += gui::Ui::tr("分页：") + q(page) + QLatin1Char('\n');
            for (std::size_t i = 0; i < article.attachments.size(); ++i)
                details += gui::Ui::tr("附件：") + q(std::string(article.attachments.nameAt(i))) + QStringLiteral(" ← ")
                    + q(std::string(article.attachments.valueAt(i))) + QLatin1Char('\n');
            m_details->setPlainText(details);
            showCode(q(result.page.page), q(result.page.headers), q(result.cookies));
            if (!result.fetched || article.title.empty() || article.body.empty()) {
                QString said;
                if (!result.fetched) {
                    said = gui::Ui::tr("没有取得页面：")
                        + (result.failure ? q(collect::wordsFor(*result.failure, gui::language()))
                                          : gui::Ui::tr("没有取得内容"));
                } else {
                    const std::string failure = collect::failingMarker(rule, items, result.page, false);
                    said = gui::Ui::tr("提取不完整：")
                        + (failure.empty() ? gui::Ui::tr("标题或内容是空的") : q(failure));
                }
                m_marker->setText(said);
                m_marker->setVisible(true);
            }
            emit testFinished();
        });
}

void TestPage::saveSample(bool listPage)
{
    auto current = m_currentRule();
    model::Rule rule = std::move(current.first);
    model::ProcessingItems items = std::move(current.second);
    if (rule.id == 0) {
        gui::Dialogs::error(this, gui::Ui::tr("请先保存规则，再保存样本。"));
        return;
    }
    const std::string url = listPage ? rule.listUrl : m_link->currentText().trimmed().toStdString();
    if (url.empty() || running())
        return;
    busy(true, gui::Ui::tr("保存样本..."));
    m_work->run([this, rule, items, url, listPage, title = m_title->text().toStdString()]() -> std::function<void()> {
        try {
            const auto sample = collect::takeSample(rule, items, url, title, listPage);
            store::Database db;
            const int id = store::RuleSamples(db).add(sample);
            return [this, id] {
                busy(false);
                gui::Dialogs::notice(this, gui::Ui::tr("样本已保存（编号 %1），可用 gw check 检查规则。").arg(id));
                emit sampleSaved(id);
            };
        } catch (const std::exception& error) {
            return [this, message = q(error.what())] {
                busy(false);
                gui::Dialogs::error(this, gui::Ui::tr("样本保存失败：") + message);
            };
        }
    });
}

} // namespace gw::gwcollect
