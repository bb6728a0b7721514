#pragma once

#include <QTreeWidget>

class QAction;
class QMenu;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

// The rules by category: categories at the top level, their rules below, each rule node
// carrying the rule's ID. Read off the user-interface thread and rebuilt whole after changes.
class RuleTree final : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int kRuleIdRole = Qt::UserRole;
    // Set on rules whose last sample check found them broken.
    static constexpr int kBrokenRole = Qt::UserRole + 1;

    explicit RuleTree(QWidget* parent = nullptr);

    void reload();
    bool loading() const;
    // The selected rule, 0 when a category or nothing is selected.
    int selectedRuleId() const;
    QString selectedTitle() const;
    QTreeWidgetItem* findRule(int ruleId) const;

    QMenu* menu() const { return m_menu; }
    // Pops this menu up instead (the rule editor's own commands).
    void useMenu(QMenu* menu) { m_popup = menu; }
    QAction* collectAction() const { return m_collect; }
    QAction* offlineAction() const { return m_offline; }
    QAction* deleteAction() const { return m_delete; }
    QAction* refreshAction() const { return m_refresh; }
    // Commands whose dialogs belong to the rule editor and site issues; hidden until bound.
    QList<QAction*> laterActions() const { return m_later; }
    // The menu's entries enabled as the selection allows.
    void updateMenu();
    // "删除规则" on the selected rule, after asking.
    void deleteSelected();

signals:
    void collectRequested(int ruleId, const QString& title);
    void offlineRequested(int ruleId, const QString& title);
    void reloaded();

private:
    QAction* addCommand(const QString& text, bool later = false);

    gui::BackgroundTask* m_work = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_collect = nullptr;
    QAction* m_offline = nullptr;
    QAction* m_newCategory = nullptr;
    QAction* m_editCategory = nullptr;
    QAction* m_deleteCategory = nullptr;
    QAction* m_editRule = nullptr;
    QAction* m_share = nullptr;
    QAction* m_export = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_refresh = nullptr;
    QList<QAction*> m_later;
    bool m_reloadAgain = false;
};

} // namespace gw::gwcollect
