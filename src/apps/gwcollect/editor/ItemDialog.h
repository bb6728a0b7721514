#pragma once

#include "core/model/ProcessingItem.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace gw::gwcollect {

class FlagBox;

// The dialog of one processing item: "替换元素修改", "插入元素修改", "过滤元素修改" or
// "引用元素修改", by the item's ComputeType. The fixed and dynamic forms are tabs chosen by
// "信息类型："; only the chosen tab is read back.
class ItemDialog final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kReplace = 0;
    static constexpr int kInsert = 1;
    static constexpr int kFilter = 2;
    static constexpr int kQuote = 3;

    // postFieldNames: the choices of "引用目标：" (the target forum's post fields).
    ItemDialog(model::ProcessingItem item, const std::vector<std::string>& postFieldNames, QWidget* parent = nullptr);

    // A new item of a kind: MatchCount, ReplaceInfo and UbbConv set.
    static model::ProcessingItem newItem(int kind);
    static QString kindName(int kind);

    const model::ProcessingItem& item() const { return m_item; }
    QLineEdit* nameEdit() const { return m_name; }
    QComboBox* typeBox() const { return m_type; }
    QTabWidget* tabs() const { return m_tabs; }
    QCheckBox* ubbBox() const { return m_ubb; }
    // The line edit bound to a field on the tab shown ("StartStr", "EndStr", "PGDStartStr", ...).
    QLineEdit* field(const char* name) const;

    void confirm();

private:
    struct Bound
    {
        int tab;
        const char* name;
        QLineEdit* edit;
        std::string model::ProcessingItem::*member;
    };
    struct ConstBox
    {
        int tab;
        QCheckBox* box;
    };

    QWidget* addTab(const QString& title);
    QLineEdit* bind(int tab, const char* name, std::string model::ProcessingItem::*member);
    QCheckBox* constBox(int tab);
    int currentTab() const;

    model::ProcessingItem m_item;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_prefix = nullptr;
    QComboBox* m_scope = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_position = nullptr;
    QComboBox* m_target = nullptr;
    QTabWidget* m_tabs = nullptr;
    FlagBox* m_tags = nullptr;
    QCheckBox* m_ubb = nullptr;
    std::vector<Bound> m_bound;
    std::vector<ConstBox> m_const;
};

} // namespace gw::gwcollect
