#pragma once

#include "core/forum/Discovery.h"

#include <QWidget>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::boardwright {

class EditedForum;

// "登录信息设置", "发帖信息设置" or "回帖信息设置": the fields of one form kind, found on the
// forum's own page or stored, each with the value it is to take; checked rows are saved.
class FieldsPage final : public QWidget
{
    Q_OBJECT

public:
    FieldsPage(EditedForum* edited, int formType, QWidget* parent = nullptr);
    ~FieldsPage() override;

    // Fetches the page (logged in with the chosen account for posts and replies) and lists its
    // fields, those of the form the page is used with checked and given suggested values.
    void discover();
    void showStored();
    void applyEdit();
    void save();
    void removeChecked();
    void addField();
    void stop();
    bool busy() const;
    // The accounts, boards and custom value titles the page offers, read again.
    void refreshChoices();

    QTreeWidget* fields() const { return m_fields; }
    QLineEdit* valueEdit() const { return m_value; }
    QComboBox* kindBox() const { return m_kind; }
    QComboBox* accountBox() const { return m_account; }
    QComboBox* boardBox() const { return m_board; }
    QLineEdit* replyEdit() const { return m_reply; }
    QLabel* status() const { return m_status; }

    static constexpr int kKindRole = Qt::UserRole;

signals:
    void pageFetched(const QString& page, const QString& headers, const QString& cookies);
    void saved(bool ok);
    void listed();

private:
    void select(QTreeWidgetItem* item);
    QTreeWidgetItem* addRow(const QString& name, const QString& type, const QString& value, const QString& current,
                            int kind, const QString& variable, bool checked);

    EditedForum* m_edited;
    int m_formType;
    gui::BackgroundTask* m_work;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    QTreeWidget* m_fields = nullptr;
    QLabel* m_selected = nullptr;
    QLabel* m_description = nullptr;
    QLineEdit* m_value = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_account = nullptr;
    QComboBox* m_board = nullptr;
    QLineEdit* m_reply = nullptr;
    QLabel* m_status = nullptr;
    QStringList m_customTitles;
};

} // namespace gw::boardwright
