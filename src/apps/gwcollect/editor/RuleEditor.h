#pragma once

#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"

#include <QDialog>

#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

class AttachPage;
class BasicPage;
class ContentPage;
class ItemsPage;
class ListPage;
class RuleCommands;
class RuleTree;
class TestPage;

// "GW规则编辑器": one rule at a time over six pages, the rule tree with its commands on the
// left. Nothing is stored before "保存", which writes the rule and its items in one step.
class RuleEditor final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kTestPage = 5;

    explicit RuleEditor(int ruleId = 0, QWidget* parent = nullptr);
    ~RuleEditor() override;

    void openRule(int ruleId);
    void save();
    // "新建规则": the next save stores what the pages show as a new rule.
    void newRule();
    void showPage(int index);
    int currentPage() const;
    bool busy() const;

    // The rule as the pages show it now (IDs of forum, board and category as last loaded).
    model::Rule currentRule() const;
    const model::Rule& rule() const { return m_rule; }

    BasicPage* basicPage() const { return m_basic; }
    ListPage* listPage() const { return m_list; }
    ContentPage* contentPage() const { return m_content; }
    ItemsPage* itemsPage() const { return m_items; }
    AttachPage* attachPage() const { return m_attach; }
    TestPage* testPage() const { return m_test; }
    RuleTree* tree() const { return m_tree; }
    RuleCommands* commands() const { return m_commands; }
    QTabWidget* sideTabs() const { return m_side; }
    QPushButton* shareButton() const { return m_shareButton; }

signals:
    void ruleLoaded();
    void choicesLoaded();
    void saveFinished(bool ok);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadChoices();
    void loadBoards(const QString& forum, const QString& current);
    QWidget* buttonBar();

    model::Rule m_rule;
    gui::BackgroundTask* m_work = nullptr;
    gui::BackgroundTask* m_boardWork = nullptr;
    QTabWidget* m_side = nullptr;
    RuleTree* m_tree = nullptr;
    RuleCommands* m_commands = nullptr;
    QTreeWidget* m_pageTree = nullptr;
    QStackedWidget* m_pages = nullptr;
    BasicPage* m_basic = nullptr;
    ListPage* m_list = nullptr;
    ContentPage* m_content = nullptr;
    ItemsPage* m_items = nullptr;
    AttachPage* m_attach = nullptr;
    TestPage* m_test = nullptr;
    QPushButton* m_shareButton = nullptr;
    QLabel* m_title = nullptr;
    std::optional<std::pair<QString, QString>> m_pendingBoards;
};

} // namespace gw::gwcollect
