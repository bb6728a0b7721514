#pragma once

#include <QMainWindow>

class QPlainTextEdit;
class QTabWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::boardwright {

class AccountsPage;
class BoardsPage;
class EditedForum;
class FieldsPage;
class ForumPage;

// "网站管理": describes a target forum — its record, accounts and markers, and the fields of its
// login, post and reply forms and its boards, found on the forum's own pages.
class BoardwrightWindow final : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr const char* kTitle = QT_TRANSLATE_NOOP("Gleanwell", "网站管理");

    explicit BoardwrightWindow(QWidget* parent = nullptr);

    void next();
    void previous();
    void saveMarkers();
    bool busy() const;

    EditedForum* edited() const { return m_edited; }
    QTabWidget* sections() const { return m_sections; }
    QTabWidget* infoTabs() const { return m_info; }
    QTabWidget* fieldTabs() const { return m_collect; }
    ForumPage* forumPage() const { return m_forumPage; }
    AccountsPage* accountsPage() const { return m_accounts; }
    FieldsPage* loginPage() const { return m_login; }
    BoardsPage* boardsPage() const { return m_boards; }
    FieldsPage* postPage() const { return m_post; }
    FieldsPage* replyPage() const { return m_reply; }
    QPlainTextEdit* loginMarkers() const { return m_loginMarkers; }
    QPlainTextEdit* postMarkers() const { return m_postMarkers; }
    QPlainTextEdit* previewPage() const { return m_previewPage; }

signals:
    void markersSaved(bool ok);

private:
    QWidget* markersPage();
    QWidget* previewSection();
    void showFetched(const QString& page, const QString& headers, const QString& cookies);

    EditedForum* m_edited;
    gui::BackgroundTask* m_work;
    QTabWidget* m_sections = nullptr;
    QTabWidget* m_info = nullptr;
    QTabWidget* m_collect = nullptr;
    ForumPage* m_forumPage = nullptr;
    AccountsPage* m_accounts = nullptr;
    FieldsPage* m_login = nullptr;
    BoardsPage* m_boards = nullptr;
    FieldsPage* m_post = nullptr;
    FieldsPage* m_reply = nullptr;
    QPlainTextEdit* m_loginMarkers = nullptr;
    QPlainTextEdit* m_postMarkers = nullptr;
    QPlainTextEdit* m_previewPage = nullptr;
    QPlainTextEdit* m_previewHeaders = nullptr;
    QPlainTextEdit* m_previewCookies = nullptr;
};

} // namespace gw::boardwright
