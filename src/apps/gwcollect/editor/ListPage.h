#pragma once

#include "core/model/Rule.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace gw::gwcollect {

class LinesEdit;
class ReplacementListEditor;

// "规则采集列表设置": the link area, address filters and rewrites, and the list's paging. The
// paging tab shown is the paging kind; the other tabs' fields keep their values.
class ListPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ListPage(QWidget* parent = nullptr);

    void load(const model::Rule& rule);
    void store(model::Rule& rule) const;

    QLineEdit* startEdit() const { return m_start; }
    QLineEdit* endEdit() const { return m_end; }
    LinesEdit* includeEdit() const { return m_include; }
    LinesEdit* excludeEdit() const { return m_exclude; }
    QTabWidget* pagingTabs() const { return m_paging; }
    QLineEdit* batchUrlEdit() const { return m_batchUrl; }
    QLineEdit* batchFromEdit() const { return m_batchFrom; }
    QLineEdit* batchToEdit() const { return m_batchTo; }
    ReplacementListEditor* rewrites() const { return m_rewrites; }

private:
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    LinesEdit* m_include = nullptr;
    LinesEdit* m_exclude = nullptr;
    ReplacementListEditor* m_rewrites = nullptr;
    QTabWidget* m_paging = nullptr;
    QLineEdit* m_nextStart = nullptr;
    QLineEdit* m_nextEnd = nullptr;
    QLineEdit* m_batchUrl = nullptr;
    QLineEdit* m_batchFrom = nullptr;
    QLineEdit* m_batchTo = nullptr;
    QPlainTextEdit* m_manual = nullptr;
};

} // namespace gw::gwcollect
