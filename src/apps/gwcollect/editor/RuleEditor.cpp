#include "RuleEditor.h"

#include "AttachPage.h"
#include "BasicPage.h"
#include "ContentPage.h"
#include "ItemsPage.h"
#include "ListPage.h"
#include "ReplacementListEditor.h"
#include "RuleCommands.h"
#include "RuleTree.h"
#include "ScriptDialog.h"
#include "TestPage.h"
#include "core/collect/article/RuleSelectors.h"
#include "core/collect/scripts/ExtensionManifest.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/RuleEditing.h"
#include "core/store/RuleStore.h"
#include "core/text/Identity.h"
#include "core/text/SetText.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/Manual.h"
#include "gui/Text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace gw::gwcollect {

namespace {

using gui::q;

// Made when first asked for, once the windows' translation is loaded.
const QStringList& pageNames()
{
    static const QStringList names
        = { gui::Ui::tr("规则基本设置"),       gui::Ui::tr("规则采集列表设置"), gui::Ui::tr("文章内容采集选项"),
            gui::Ui::tr("文章内容自定义设置"), gui::Ui::tr("附件下载设置"),     gui::Ui::tr("规则信息测试") };
    return names;
}

// What a new rule starts with.
model::Rule emptyRule()
{
    model::Rule rule;
    rule.titleFromList = true;
    rule.makeOriginal = true;
    rule.clearTags = text::writeClearTagOptions(text::frTD | text::frTable | text::frTR | text::frTBODY);
    rule.ftpPort = "21";
    return rule;
}

// Everything the pages show of a rule besides the record: names for identities.
struct LoadedRule
{
    model::Rule rule;
    model::ProcessingItems items;
    QString forum;
    QString board;
    QString category;
    QStringList boards;
    std::vector<std::string> postFields;
};

} // namespace

RuleEditor::RuleEditor(int ruleId, QWidget* parent)
    : QDialog(parent)
    , m_rule(emptyRule())
    , m_work(new gui::BackgroundTask(this))
    , m_boardWork(new gui::BackgroundTask(this))
{
    setWindowTitle(gui::Ui::tr("GW规则编辑器"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_side = new QTabWidget;
    gui::bindManualKey(this, QStringLiteral("gwcollect"), [] { return QStringLiteral("editor"); });
    m_tree = new RuleTree;
    m_commands = new RuleCommands(m_tree, this);
    auto* menu = new QMenu(this);
    const auto command
        = [&](const QString& text, auto slot) { connect(menu->addAction(text), &QAction::triggered, this, slot); };
    command(gui::Ui::tr("新建规则"), [this] { newRule(); });
    command(gui::Ui::tr("修改规则"), [this] {
        if (const int id = m_tree->selectedRuleId())
            openRule(id);
    });
    menu->addSeparator();
    command(gui::Ui::tr("新建分类"), [this] { m_commands->newCategory(); });
    command(gui::Ui::tr("修改分类"), [this] { m_commands->editCategory(); });
    command(gui::Ui::tr("删除分类"), [this] { m_commands->deleteCategory(); });
    menu->addSeparator();
    command(gui::Ui::tr("删除规则"), [this] { m_commands->deleteRule(); });
    command(gui::Ui::tr("规则复制"), [this] { m_commands->copyRule(); });
    command(gui::Ui::tr("加入快享"), [this] { m_commands->shareRule(); });
    command(gui::Ui::tr("导出规则"), [this] { m_commands->exportRule(); });
    command(gui::Ui::tr("导入规则"), [this] { m_commands->importRule(); });
    m_tree->useMenu(menu);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item->parent())
            openRule(item->data(0, RuleTree::kRuleIdRole).toInt());
    });
    connect(m_commands, &RuleCommands::done, this, &RuleEditor::loadChoices);
    connect(m_commands, &RuleCommands::ruleDeleted, this, [this](int id) {
        if (id == m_rule.id)
            m_rule.id = 0; // what the pages show is no longer stored
    });
    m_side->addTab(m_tree, gui::Ui::tr("规则列表"));
    m_pageTree = new QTreeWidget;
    m_pageTree->setHeaderHidden(true);
    for (const auto& name : pageNames())
        new QTreeWidgetItem(m_pageTree, { name });
    m_side->addTab(m_pageTree, gui::Ui::tr("编辑选项"));
    m_side->setCurrentIndex(1);

    m_pages = new QStackedWidget;
    m_pages->addWidget(m_basic = new BasicPage);
    m_pages->addWidget(m_list = new ListPage);
    m_pages->addWidget(m_content = new ContentPage);
    m_pages->addWidget(m_items = new ItemsPage);
    m_pages->addWidget(m_attach = new AttachPage);
    m_pages->addWidget(m_test = new TestPage([this] { return std::pair { currentRule(), m_items->items() }; }));
    for (ReplacementListEditor* rewrites : { m_items->titleRewrites(), m_items->bodyRewrites() })
        rewrites->sample = [this] { return m_test->codeView(gui::Ui::tr("HTML返回代码"))->toPlainText(); };
    connect(m_test, &TestPage::markerPicked, this, [this](TestPage::Marker marker, const QString& text) {
        using Marker = TestPage::Marker;
        QLineEdit* field = marker == Marker::ListStart ? m_list->startEdit()
            : marker == Marker::ListEnd                ? m_list->endEdit()
            : marker == Marker::TitleStart             ? m_content->titleStartEdit()
            : marker == Marker::TitleEnd               ? m_content->titleEndEdit()
            : marker == Marker::BodyStart              ? m_content->bodyStartEdit()
                                                       : m_content->bodyEndEdit();
        field->setText(text);
    });
    m_content->chooseScripts = [this](const std::string& queue) {
        ScriptDialog dialog(collect::listExtensions(store::Home::extensionsPath()), queue, this);
        return gui::runDialog(dialog) == QDialog::Accepted ? dialog.queue() : queue;
    };
    connect(m_basic, &BasicPage::forumChosen, this,
            [this](const QString& forum) { loadBoards(forum, m_basic->boardName()); });
    connect(m_boardWork, &gui::BackgroundTask::finished, this, [this] {
        if (auto pending = std::exchange(m_pendingBoards, std::nullopt))
            loadBoards(pending->first, pending->second);
    });
    connect(m_pageTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            showPage(m_pageTree->indexOfTopLevelItem(item));
    });

    m_title = new QLabel;
    m_title->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px"));
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_title);
    rightLayout->addWidget(m_pages, 1);
    auto* splitter = new QSplitter;
    splitter->addWidget(m_side);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 220, 680 });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttonBar());

    m_basic->load(m_rule, {}, {}, {});
    m_list->load(m_rule);
    m_content->load(m_rule);
    m_items->load(m_rule, {});
    m_attach->load(m_rule);
    showPage(0);
    resize(960, 680);
    m_tree->reload();
    loadChoices();
    if (ruleId)
        openRule(ruleId);
}

RuleEditor::~RuleEditor() = default;

QWidget* RuleEditor::buttonBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    const auto button = [&](const QString& text) {
        auto* b = new QPushButton(text);
        row->addWidget(b);
        return b;
    };
    auto* previous = button(gui::Ui::tr("上一页"));
    auto* next = button(gui::Ui::tr("下一页"));
    row->addStretch();
    auto* saveButton = button(gui::Ui::tr("保存"));
    auto* cancel = button(gui::Ui::tr("取消"));
    auto* test = button(gui::Ui::tr("规则测试"));
    m_shareButton = button(gui::Ui::tr("加入快享"));
    auto* quit = button(gui::Ui::tr("退出"));
    connect(previous, &QPushButton::clicked, this, [this] { showPage(std::max(0, currentPage() - 1)); });
    connect(next, &QPushButton::clicked, this,
            [this] { showPage(std::min(static_cast<int>(pageNames().size()) - 1, currentPage() + 1)); });
    connect(saveButton, &QPushButton::clicked, this, &RuleEditor::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
    connect(test, &QPushButton::clicked, this, [this] { showPage(kTestPage); });
    connect(m_shareButton, &QPushButton::clicked, this, [this] {
        if (m_rule.id == 0)
            return;
        if (QTreeWidgetItem* node = m_tree->findRule(m_rule.id))
            m_tree->setCurrentItem(node);
        m_commands->shareRule();
    });
    connect(m_basic->titleEdit(), &QLineEdit::textChanged, this,
            [this](const QString& title) { m_shareButton->setEnabled(!title.trimmed().isEmpty() && m_rule.id != 0); });
    m_shareButton->setEnabled(false);
    return bar;
}

void RuleEditor::showPage(int index)
{
    m_pages->setCurrentIndex(index);
    m_title->setText(pageNames().value(index));
    if (QTreeWidgetItem* item = m_pageTree->topLevelItem(index); item && m_pageTree->currentItem() != item)
        m_pageTree->setCurrentItem(item);
}

int RuleEditor::currentPage() const
{
    return m_pages->currentIndex();
}

// The tasks made by loadChoices() are not counted here.
bool RuleEditor::busy() const
{
    return m_work->busy() || m_boardWork->busy();
}

void RuleEditor::loadChoices()
{
    auto* work = new gui::BackgroundTask(this);
    work->run([this, work]() -> std::function<void()> {
        store::Database db;
        QStringList forumNames;
        for (const auto& name : store::ForumStore(db).names())
            forumNames << q(name);
        QStringList categories;
        for (const auto& name : store::RuleStore(db).categories())
            categories << q(name);
        return [this, work, forumNames, categories] {
            m_basic->setChoices(forumNames, categories);
            work->deleteLater();
            emit choicesLoaded();
        };
    });
}

void RuleEditor::loadBoards(const QString& forum, const QString& current)
{
    if (m_boardWork->busy()) {
        m_pendingBoards = { forum, current }; // the latest choice wins
        return;
    }
    m_boardWork->run([this, forum = forum.toStdString(), current]() -> std::function<void()> {
        store::Database db;
        store::ForumStore forums(db);
        const int forumId = forums.idOf(forum).value_or(0);
        QStringList boards;
        for (const auto& board : forums.boardNames(forumId))
            boards << q(board);
        auto fields = forums.postFieldNames(forumId);
        return [this, boards, current, fields, forum] {
            // A rule opened meanwhile may show another forum: its own boards stand.
            if (q(forum) != m_basic->forumName())
                return;
            m_basic->setBoards(boards, current.isEmpty() ? m_basic->boardName() : current);
            m_items->setPostFields(fields);
        };
    });
}

void RuleEditor::openRule(int ruleId)
{
    m_work->run([this, ruleId]() -> std::function<void()> {
        store::Database db;
        store::RuleStore rules(db);
        store::ForumStore forums(db);
        auto loaded = std::make_shared<LoadedRule>();
        loaded->rule = rules.find(ruleId).value_or(model::Rule {});
        loaded->items = rules.itemsOf(ruleId);
        const int forumId = loaded->rule.forumId;
        loaded->forum = q(forums.nameOf(forumId).value_or(""));
        loaded->board = q(forums.boardName(forumId, std::to_string(loaded->rule.boardId)).value_or(""));
        loaded->category = q(rules.categoryName(loaded->rule.categoryId).value_or(""));
        for (const auto& board : forums.boardNames(forumId))
            loaded->boards << q(board);
        loaded->postFields = forums.postFieldNames(forumId);
        return [this, loaded] {
            if (loaded->rule.id == 0) {
                gui::Dialogs::error(this, gui::Ui::tr("没有这个规则。"));
                return;
            }
            m_rule = loaded->rule;
            m_basic->load(m_rule, loaded->forum, loaded->board, loaded->category);
            m_basic->setBoards(loaded->boards, loaded->board);
            m_list->load(m_rule);
            m_content->load(m_rule);
            m_items->load(m_rule, loaded->items);
            m_items->setPostFields(loaded->postFields);
            m_attach->load(m_rule);
            m_shareButton->setEnabled(true);
            emit ruleLoaded();
        };
    });
}

model::Rule RuleEditor::currentRule() const
{
    model::Rule rule = m_rule;
    m_basic->store(rule);
    m_list->store(rule);
    m_content->store(rule);
    m_items->store(rule);
    m_attach->store(rule);
    rule.urlType = 0;
    return rule;
}

void RuleEditor::newRule()
{
    // The pages keep what they show: the next save stores it, with the items, as a new rule.
    const model::Rule fresh = emptyRule();
    m_rule = fresh;
    for (auto& item : m_items->items())
        item.id = 0;
    m_items->removed().clear();
    m_shareButton->setEnabled(false);
}

void RuleEditor::save()
{
    if (m_work->busy())
        return;
    auto rule = std::make_shared<model::Rule>(currentRule());
    auto items = std::make_shared<model::ProcessingItems>(m_items->items());
    auto removed = std::make_shared<std::vector<std::string>>(m_items->removed());
    m_work->run([this, rule, items, removed, forum = m_basic->forumName().toStdString(),
                 board = m_basic->boardName().toStdString(),
                 category = m_basic->categoryName().toStdString()]() -> std::function<void()> {
        store::RuleSaveResult result;
        if (const auto problem = collect::selectorProblem(*rule))
            return [this, message = *problem] {
                gui::Dialogs::error(this, q(message));
                emit saveFinished(false);
            };
        try {
            store::Database db;
            store::ForumStore forums(db);
            rule->forumId = forums.idOf(forum).value_or(0);
            rule->boardId = text::toId(forums.boardId(rule->forumId, board).value_or(""));
            rule->categoryId = store::RuleStore(db).categoryId(category).value_or(0);
            result = store::saveEditedRule(db, *rule, *items, *removed);
        } catch (const std::exception& error) {
            result
                = { false,
                    gui::Ui::tr("文章元素信息保存失败，请检查是否有忘记填写的地方。\n").toStdString() + error.what() };
        }
        return [this, result, rule, items, removed] {
            if (!result.ok) {
                gui::Dialogs::error(this, q(result.message));
                emit saveFinished(false);
                return;
            }
            m_rule = *rule;
            m_items->items() = *items;
            m_items->removed().clear();
            m_shareButton->setEnabled(true);
            gui::Dialogs::notice(this, q(result.message));
            m_tree->reload();
            emit saveFinished(true);
        };
    });
}

void RuleEditor::closeEvent(QCloseEvent* event)
{
    // The test is stopped before the base class handles the closing.
    m_test->stop();
    QDialog::closeEvent(event);
}

} // namespace gw::gwcollect
