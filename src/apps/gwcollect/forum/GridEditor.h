#pragma once

#include "core/text/NameValueList.h"

#include <QGroupBox>

#include <functional>

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace gw::gwcollect {

// A two-column grid of name=value rows (accounts, boards) with "增加", "删除", "已有信息" and a
// pop-up menu "增加一行"/"删除选中". "已有信息" asks the owner to reload the grid from the store.
class GridEditor final : public QGroupBox
{
    Q_OBJECT

public:
    GridEditor(const QString& title, const QString& first, const QString& second, const QString& reloadHint,
               QWidget* parent = nullptr);

    void setRows(const text::NameValueList& rows);
    // Every row as shown, blank ones included.
    text::NameValueList rows() const;
    QTableWidget* table() const { return m_table; }
    void addRow(const QString& first = {}, const QString& second = {});
    void removeCurrent();
    // The second column holds passwords: shown as dots.
    void maskSecond();

signals:
    void reloadRequested();

private:
    // A masked cell's accessible name is dots too: the bus must never carry the secret.
    void hideFromAssistiveTools(QTableWidgetItem* item) const;

    QTableWidget* m_table = nullptr;
    bool m_masked = false;
};

} // namespace gw::gwcollect
