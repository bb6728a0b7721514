#pragma once

#include "core/model/Forum.h"
#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"
#include "core/tasks/AliveToken.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace gw::gui {
class QtDispatcher;
}

namespace gw::gwcollect {

class TrialThread;

// "规则信息结果预览": one article run through the rule as the collect-and-post task would, the
// title, body and every field that would be submitted shown instead of posted. The test runs on
// its own thread; closing the window ends it.
class RuleTestWindow final : public QDialog
{
    Q_OBJECT

public:
    RuleTestWindow(model::Rule rule, model::Forum forum, model::ProcessingItems items, std::string listCookies,
                   const QString& url, const QString& title, QWidget* parent = nullptr);
    ~RuleTestWindow() override;

    QLineEdit* urlEdit() const { return m_url; }
    QLineEdit* titleEdit() const { return m_title; }
    QPlainTextEdit* contentEdit() const { return m_content; }
    QPlainTextEdit* fieldsEdit() const { return m_fields; }
    QLabel* waiting() const { return m_waiting; }
    bool finished() const { return m_finished; }

signals:
    void testFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startTest();

    model::Rule m_rule;
    model::Forum m_forum;
    model::ProcessingItems m_items;
    std::string m_listCookies;
    QLineEdit* m_url = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_content = nullptr;
    QPlainTextEdit* m_fields = nullptr;
    QLabel* m_waiting = nullptr;
    gui::QtDispatcher* m_dispatcher = nullptr;
    std::unique_ptr<TrialThread> m_test;
    tasks::AliveToken m_alive;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace gw::gwcollect
