#pragma once

#include "core/model/Forum.h"
#include "core/text/NameValueList.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

class GridEditor;

// "站点信息设置": one target forum — addresses, charset, proxy, accounts, boards, or the
// server-side plugin's address, key code and boards — with "快速登录" and "保存设置". The store
// and network work runs off the user-interface thread; the dialog waits for it when closed.
class ForumDialog final : public QDialog
{
    Q_OBJECT

public:
    enum Page { BasePage = 0, UserPage = 1, BoardPage = 2 };
    enum Mode { FormMode = 0, PluginMode = 1, ApiMode = 2 };

    explicit ForumDialog(Page start = BasePage, QWidget* parent = nullptr);
    ~ForumDialog() override;

    void chooseForum(const QString& name);
    // "从模板新建": a new site from a preset of the home, then shown.
    void newFromPreset();
    // "保存设置"; with no site chosen, what was typed becomes a new site.
    void save();
    void quickLogin();
    void fetchPluginBoards();
    // A REST target's categories, read as the first account of the grid.
    void fetchCategories();
    void renewKeyCode();
    void setPluginMode(bool on);
    bool busy() const;
    const model::Forum& forum() const { return m_forum; }

    QComboBox* forumBox() const { return m_forumBox; }
    QCheckBox* pluginBox() const { return m_plugin; }
    QTabWidget* pages() const { return m_pages; }
    QStackedWidget* modes() const { return m_modes; }
    QLineEdit* field(const char* name) const;
    GridEditor* users() const { return m_users; }
    GridEditor* boards() const { return m_boards; }
    GridEditor* pluginBoards() const { return m_pluginBoards; }
    GridEditor* apiUsers() const { return m_apiUsers; }
    GridEditor* apiBoards() const { return m_apiBoards; }
    QComboBox* postStatusBox() const { return m_postStatus; }
    QCheckBox* uploadImagesBox() const { return m_uploadImages; }
    QPlainTextEdit* answers() const { return m_answers; }
    QPlainTextEdit* results() const { return m_results; }
    QPlainTextEdit* cookies() const { return m_cookies; }
    QLabel* busyPanel() const { return m_busy; }
    QPushButton* stopButton() const { return m_stopWork; }
    QPlainTextEdit* help() const { return m_help; }

signals:
    void forumLoaded();
    void saved(bool ok);
    void loginFinished();

private:
    QWidget* basePage();
    QWidget* pluginPage();
    QWidget* apiPage();
    bool apiMode() const;
    void load(const QString& name);
    void display(const model::Forum& forum, const text::NameValueList& users, const text::NameValueList& boards);
    model::Forum fromControls() const;
    void showHelp(int page);
    void reloadGrid(bool users);

    QPushButton* m_stopWork = nullptr;
    model::Forum m_forum;
    text::NameValueList m_storedUsers; // the accounts as stored, to tell an unsaved edit
    Page m_start;
    gui::BackgroundTask* m_work = nullptr;
    QComboBox* m_forumBox = nullptr;
    QCheckBox* m_plugin = nullptr;
    QStackedWidget* m_modes = nullptr;
    QTabWidget* m_pages = nullptr;
    QComboBox* m_charset = nullptr;
    GridEditor* m_users = nullptr;
    GridEditor* m_boards = nullptr;
    GridEditor* m_pluginBoards = nullptr;
    GridEditor* m_apiUsers = nullptr;
    GridEditor* m_apiBoards = nullptr;
    QComboBox* m_postStatus = nullptr;
    QCheckBox* m_uploadImages = nullptr;
    QPlainTextEdit* m_answers = nullptr;
    QPlainTextEdit* m_results = nullptr;
    QPlainTextEdit* m_cookies = nullptr;
    QPlainTextEdit* m_help = nullptr;
    QLabel* m_busy = nullptr;
    QWidget* m_body = nullptr;
    std::vector<std::pair<const char*, QLineEdit*>> m_fields;
};

} // namespace gw::gwcollect
