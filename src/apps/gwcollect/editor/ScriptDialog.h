#pragma once

#include "core/collect/scripts/ExtensionManifest.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;

namespace gw::gwcollect {

// "脚本处理设置": the home's extensions on the left, the rule's queue on the right, moved with
// "→", "←", "↑" and "↓"; a click shows the extension's language and remark.
class ScriptDialog final : public QDialog
{
    Q_OBJECT

public:
    ScriptDialog(std::vector<collect::ExtensionInfo> extensions, const std::string& queued, QWidget* parent = nullptr);

    // The queue as a line list.
    std::string queue() const;
    QListWidget* available() const { return m_available; }
    QListWidget* queued() const { return m_queued; }
    QLabel* description() const { return m_description; }

    void enqueue();
    void dequeue();
    void move(int by);

private:
    void describe(const QString& name);

    std::vector<collect::ExtensionInfo> m_extensions;
    QListWidget* m_available = nullptr;
    QListWidget* m_queued = nullptr;
    QLabel* m_description = nullptr;
};

} // namespace gw::gwcollect
