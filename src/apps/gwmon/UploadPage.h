#pragma once

#include "PageButtons.h"

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace gw::gwmon {

// "附件上传": the file being uploaded, the FTP dialogue of this file, one row per rule with
// files to upload and how far its pass got, and the page's buttons.
class UploadPage final : public QWidget
{
    Q_OBJECT

public:
    explicit UploadPage(QWidget* parent = nullptr);

    void showRules(const std::vector<std::pair<int, std::string>>& rules);
    void showRuleProgress(int ruleId, int total, int handled);
    // A new file: the log starts again.
    void showFile(const QString& folder, const QString& fileName);
    void appendLog(const QString& line);
    // Running: "停止上传" enabled; ending: neither until the thread is out.
    void showState(bool running, bool ending);

    QPushButton* startButton() const { return m_start; }
    QPushButton* stopButton() const { return m_stop; }
    const PageButtons& buttons() const { return m_buttons; }
    QLineEdit* folderEdit() const { return m_folder; }
    QLineEdit* fileEdit() const { return m_file; }
    QPlainTextEdit* log() const { return m_log; }
    QTreeWidget* rules() const { return m_rules; }

private:
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_file = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QTreeWidget* m_rules = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    PageButtons m_buttons;
};

} // namespace gw::gwmon
