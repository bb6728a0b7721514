#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

// "离线资料": a rule's collected articles, 20 a page in ID order, with paging, opening and
// deleting. Read off the user-interface thread.
class OfflinePage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;

    explicit OfflinePage(QWidget* parent = nullptr);

    void showRule(int ruleId, const QString& title);
    void nextPage();
    void previousPage();
    void deleteSelected();
    bool busy() const;

    QTreeWidget* list() const { return m_list; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* closeButton() const { return m_close; }
    int ruleId() const { return m_ruleId; }

signals:
    void openRequested(int articleId);

private:
    // direction 0: after the boundary; 1: before it.
    void load(int boundary, int direction);

    QLabel* m_caption = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_close = nullptr;
    gui::BackgroundTask* m_work = nullptr;
    int m_ruleId = 0;
};

} // namespace gw::gwcollect
