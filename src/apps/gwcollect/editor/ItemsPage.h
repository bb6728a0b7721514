#pragma once

#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"

#include <QWidget>

#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace gw::gwcollect {

class ReplacementListEditor;

// "文章内容自定义设置": the rule's processing items ("元素列表") and the title and body
// replacement lists. Items are known by name in the list; removing one remembers the name so
// that saving deletes it from the store.
class ItemsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ItemsPage(QWidget* parent = nullptr);

    void load(const model::Rule& rule, const model::ProcessingItems& items);
    void store(model::Rule& rule) const;
    // The post field names "引用目标：" offers.
    void setPostFields(std::vector<std::string> names) { m_postFields = std::move(names); }

    model::ProcessingItems& items() { return m_items; }
    std::vector<std::string>& removed() { return m_removed; }

    QTreeWidget* list() const { return m_list; }
    ReplacementListEditor* titleRewrites() const { return m_title; }
    ReplacementListEditor* bodyRewrites() const { return m_body; }
    void addItem(int kind);
    void editSelected();
    void removeSelected();

private:
    void refill();
    void edit(int index);

    QTreeWidget* m_list = nullptr;
    ReplacementListEditor* m_title = nullptr;
    ReplacementListEditor* m_body = nullptr;
    model::ProcessingItems m_items;
    std::vector<std::string> m_removed;
    std::vector<std::string> m_postFields;
};

} // namespace gw::gwcollect
