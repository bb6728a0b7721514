#pragma once

#include "core/store/SynonymList.h"

#include <QDialog>

class QTableWidget;

namespace gw::gwcollect {

// "同义词表": the home's word pairs that 同义词替换 applies, in order, a row a pair.
class SynonymDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit SynonymDialog(QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    // The pairs as the table holds them; rows without a word are left out.
    store::SynonymPairs pairs() const;
    // Stores the table and closes with Accepted; a failure is shown and keeps it open.
    void save();

private:
    void addRow(const store::SynonymPair& pair);

    QTableWidget* m_table = nullptr;
};

} // namespace gw::gwcollect
