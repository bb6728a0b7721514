#pragma once

#include "core/model/Rule.h"
#include "gui/FieldDialog.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

// "规则基本设置": name, list address, target forum and board, category, charset, remark and the
// source-site login. Forum, board and category are shown by name; the editor turns the names
// into identities when it saves.
class BasicPage final : public QWidget
{
    Q_OBJECT

public:
    explicit BasicPage(QWidget* parent = nullptr);

    // How a login field's value is found: as written, or the login page's own.
    static std::vector<gui::FieldDialog::Choice> loginFieldChoices();

    void setChoices(const QStringList& forums, const QStringList& categories);
    void setBoards(const QStringList& boards, const QString& current);
    void load(const model::Rule& rule, const QString& forum, const QString& board, const QString& category);
    void store(model::Rule& rule) const;
    QString forumName() const;
    QString boardName() const;
    QString categoryName() const;

    QLineEdit* titleEdit() const { return m_title; }
    QLineEdit* urlEdit() const { return m_url; }
    QComboBox* forumBox() const { return m_forum; }
    QComboBox* boardBox() const { return m_board; }
    QComboBox* categoryBox() const { return m_category; }
    QComboBox* charsetBox() const { return m_charset; }
    QLineEdit* loginUrlEdit() const { return m_loginUrl; }
    QLineEdit* postUrlEdit() const { return m_postUrl; }
    QTreeWidget* loginFields() const { return m_fields; }
    QPushButton* analyseButton() const { return m_analyse; }
    QPushButton* addFieldButton() const { return m_addField; }
    QPushButton* testButton() const { return m_test; }
    gui::BackgroundTask* work() const { return m_work; }

signals:
    // Emitted when the user changes the forum and at the end of setChoices(), but not during
    // load(). The name is empty if the box has no entry.
    void forumChosen(const QString& name);

private:
    void analyse();
    void testLogin();
    void editField(int row);
    std::string loginInfo() const;

    QLineEdit* m_title = nullptr;
    QLineEdit* m_url = nullptr;
    QComboBox* m_forum = nullptr;
    QComboBox* m_board = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_charset = nullptr;
    QLineEdit* m_remark = nullptr;
    QCheckBox* m_original = nullptr;
    QLineEdit* m_loginUrl = nullptr;
    QCheckBox* m_browserCookies = nullptr;
    // Columns are name, type and default value; name and value are what loginInfo() saves.
    QTreeWidget* m_fields = nullptr;
    QLineEdit* m_postUrl = nullptr;
    QPushButton* m_analyse = nullptr;
    QPushButton* m_addField = nullptr;
    QPushButton* m_test = nullptr;
    // Shared by analyse() and testLogin(); created with the page as its parent.
    gui::BackgroundTask* m_work = nullptr;
    // True while setChoices() or load() fills the boxes, which mutes forumChosen().
    bool m_loading = false;
};

} // namespace gw::gwcollect
