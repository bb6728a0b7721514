#pragma once

#include "core/store/Settings.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace gw::forum {
class QuickShareComment;
}

namespace gw::gui {

class BackgroundTask;

// "快享行动": logs in to the sharing forum (check picture, login kept 30 days) and publishes a
// rule or a forum plugin there as a packet. The network work runs off the user-interface thread.
class QuickShareDialog final : public QDialog
{
    Q_OBJECT

public:
    // name: the rule's title (plugin false) or the forum's name (plugin true).
    QuickShareDialog(const QString& name, bool plugin, QWidget* parent = nullptr);
    ~QuickShareDialog() override;

    bool onPublishPage() const;
    QLineEdit* userEdit() const { return m_user; }
    QLineEdit* passwordEdit() const { return m_password; }
    QLineEdit* codeEdit() const { return m_code; }
    QCheckBox* savePassword() const { return m_savePassword; }
    QLabel* picture() const { return m_picture; }
    QLineEdit* titleEdit() const { return m_title; }
    QPlainTextEdit* descriptionEdit() const { return m_description; }
    QLineEdit* fileNoteEdit() const { return m_fileNote; }
    BackgroundTask* work() const { return m_work; }

    void fetchPicture();
    void login();
    void publish();
    void loginAgain();

signals:
    void published(bool ok);

private:
    QWidget* loginPage();
    QWidget* publishPage();

    QString m_name;
    bool m_plugin = false;
    store::Settings m_options;
    std::unique_ptr<forum::QuickShareComment> m_share;
    BackgroundTask* m_work = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_code = nullptr;
    QLabel* m_picture = nullptr;
    QCheckBox* m_savePassword = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLineEdit* m_fileNote = nullptr;
    QComboBox* m_kind = nullptr;
    QPushButton* m_submit = nullptr;
};

} // namespace gw::gui
