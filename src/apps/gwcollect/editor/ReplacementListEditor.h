#pragma once

#include <QWidget>

#include <functional>

class QTreeWidget;
class QPushButton;

namespace gw::gwcollect {

// A list of pattern/replacement pairs ("匹配表达式", "替换表达式") with "添加", "修改" and
// "删除". A pattern may stand once: the list stores one replacement per pattern.
class ReplacementListEditor final : public QWidget
{
    Q_OBJECT

public:
    explicit ReplacementListEditor(const QString& title, QWidget* parent = nullptr);

    // The stored field and back, a row per pair in list order.
    void load(const std::string& encoded);
    std::string encoded() const;

    // The page a pattern is tried on while it is typed (the editor's last test page).
    std::function<QString()> sample;

    QTreeWidget* list() const { return m_list; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* removeButton() const { return m_remove; }

private:
    void editRow(int row);

    QTreeWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_remove = nullptr;
};

} // namespace gw::gwcollect
