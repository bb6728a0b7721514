#pragma once

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

class FindReplaceBar;

// "论坛发贴": an article pasted from the clipboard (its HTML turned into UBB), edited, previewed
// and posted by hand to a board of a forum with one account or any of them. Posting runs off
// the user-interface thread and says what the forum said.
class PostPage final : public QWidget
{
    Q_OBJECT

public:
    explicit PostPage(QWidget* parent = nullptr);

    // Fills the forum, board and account boxes from the store.
    void refresh();
    void convertClipboard();
    void copyAll();
    void preview();
    void submit();
    bool busy() const;

    QComboBox* forumBox() const { return m_forum; }
    QComboBox* boardBox() const { return m_board; }
    QComboBox* accountBox() const { return m_account; }
    QCheckBox* anyAccount() const { return m_anyAccount; }
    QComboBox* flavourBox() const { return m_flavour; }
    QLineEdit* titleEdit() const { return m_title; }
    QPlainTextEdit* bodyEdit() const { return m_body; }
    FindReplaceBar* findBar() const { return m_find; }
    QLabel* status() const { return m_status; }
    QAction* convertAction() const { return m_convert; }
    QAction* previewAction() const { return m_preview; }
    QAction* submitAction() const { return m_submit; }

signals:
    void posted(bool ok);

private:
    void fillForum(const QString& forum);
    void editorMenu(const QPoint& at);

    gui::BackgroundTask* m_work = nullptr;
    QComboBox* m_forum = nullptr;
    QComboBox* m_board = nullptr;
    QComboBox* m_account = nullptr;
    QCheckBox* m_anyAccount = nullptr;
    QComboBox* m_flavour = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_body = nullptr;
    FindReplaceBar* m_find = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_convert = nullptr;
    QAction* m_preview = nullptr;
    QAction* m_submit = nullptr;
};

} // namespace gw::gwcollect
