#pragma once

#include <QDialog>

#include <utility>
#include <vector>

class QTabWidget;

namespace gw::gwcollect {

// Texts an answer brought (source, headers, cookies), a read-only tab each.
class TextTabsDialog final : public QDialog
{
    Q_OBJECT

public:
    TextTabsDialog(const QString& caption, const QString& heading, const std::vector<std::pair<QString, QString>>& tabs,
                   QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    QString tabText(const QString& name) const;

private:
    QTabWidget* m_tabs = nullptr;
};

} // namespace gw::gwcollect
