#pragma once

#include <QObject>

class QWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

class RuleTree;

// The rule tree's commands on categories and rules — new, rename and delete a category;
// delete, copy, export, import and share a rule — with their dialogs and messages. The store
// work runs off the user-interface thread and the tree is rebuilt after every change.
class RuleCommands final : public QObject
{
    Q_OBJECT

public:
    RuleCommands(RuleTree* tree, QWidget* window);

    void newCategory();
    void editCategory();
    void deleteCategory();
    void deleteRule();
    void copyRule();
    void exportRule();
    void importRule();
    void shareRule();
    gui::BackgroundTask* work() const { return m_work; }

signals:
    void ruleDeleted(int ruleId);
    void done();

private:
    // The selected category's name; empty when a rule or nothing is selected.
    QString selectedCategory() const;
    void runThenReload(std::function<std::pair<bool, QString>()> work);

    RuleTree* m_tree;
    QWidget* m_window;
    gui::BackgroundTask* m_work;
};

} // namespace gw::gwcollect
