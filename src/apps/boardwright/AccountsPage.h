#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::boardwright {

class EditedForum;

// "用户管理": the forum's accounts (checked ones are deleted or logged in), the account form, and
// the custom values of the account being edited.
class AccountsPage final : public QWidget
{
    Q_OBJECT

public:
    AccountsPage(EditedForum* edited, QWidget* parent = nullptr);

    void reload();
    void newAccount();
    void saveAccount();
    void deleteChecked();
    void logInChecked();
    void addCustomToList();
    void saveCustom();
    void deleteCustom();
    bool busy() const;

    QTreeWidget* accounts() const { return m_accounts; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* passwordEdit() const { return m_password; }
    QComboBox* forumBox() const { return m_forum; }
    QTreeWidget* customs() const { return m_customs; }
    QComboBox* customTitle() const { return m_customTitle; }
    QLineEdit* customValue() const { return m_customValue; }
    QPlainTextEdit* loginResults() const { return m_results; }

signals:
    void changed();
    void loginFinished();

private:
    void editAccount(int id, const QString& name, const QString& password);
    void loadCustoms();

    EditedForum* m_edited;
    gui::BackgroundTask* m_work;
    QTreeWidget* m_accounts = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QComboBox* m_forum = nullptr;
    QTreeWidget* m_customs = nullptr;
    QComboBox* m_customTitle = nullptr;
    QLineEdit* m_customValue = nullptr;
    QPlainTextEdit* m_results = nullptr;
    int m_accountId = 0;
};

} // namespace gw::boardwright
