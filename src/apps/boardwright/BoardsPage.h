#pragma once

#include <QWidget>

#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::boardwright {

class EditedForum;

// "版块信息设置": boards read from the forum's board list page (every link matching the keyword,
// the id cut between two markers), or the stored ones, edited by hand and saved.
class BoardsPage final : public QWidget
{
    Q_OBJECT

public:
    BoardsPage(EditedForum* edited, QWidget* parent = nullptr);

    void discover();
    void save();
    void removeChecked();
    void showStored(bool stored);
    void addBoard();
    bool busy() const;
    // The list address and the accounts to log in with, read again.
    void refresh();

    QLineEdit* keywordEdit() const { return m_keyword; }
    QLineEdit* listEdit() const { return m_listUrl; }
    QLineEdit* idStartEdit() const { return m_idStart; }
    QLineEdit* idEndEdit() const { return m_idEnd; }
    QComboBox* accountBox() const { return m_account; }
    QTreeWidget* boards() const { return m_boards; }
    QCheckBox* storedBox() const { return m_stored; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* idEdit() const { return m_id; }
    QLabel* status() const { return m_status; }

signals:
    void pageFetched(const QString& page);
    void listed();
    void saved(bool ok);

private:
    EditedForum* m_edited;
    gui::BackgroundTask* m_work;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    QLineEdit* m_keyword = nullptr;
    QLineEdit* m_listUrl = nullptr;
    QLineEdit* m_idStart = nullptr;
    QLineEdit* m_idEnd = nullptr;
    QComboBox* m_account = nullptr;
    QTreeWidget* m_boards = nullptr;
    QCheckBox* m_stored = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_id = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace gw::boardwright
