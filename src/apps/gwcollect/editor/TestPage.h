#pragma once

#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
class QtDispatcher;
} // namespace gw::gui

namespace gw::collect {
class RuleTrial;
}

namespace gw::gwcollect {

class TrialThread;

// "规则信息测试": the list test (the links of the first list page), the content test of one
// link, and the code view of the last answer. Tests take the rule as currently entered, run off
// the user-interface thread and can be stopped; a test that finds nothing names the marker that
// matched nothing. Either result can be kept as a sample of the rule.
class TestPage final : public QWidget
{
    Q_OBJECT

public:
    using CurrentRule = std::function<std::pair<model::Rule, model::ProcessingItems>()>;

    explicit TestPage(CurrentRule currentRule, QWidget* parent = nullptr);
    ~TestPage() override;

    void runListTest();
    // The content test of the link chosen (or typed) in "正文测试".
    void runContentTest();
    void stop();
    void saveSample(bool listPage);
    bool running() const;

    QTabWidget* tabs() const { return m_tabs; }
    QTreeWidget* links() const { return m_links; }
    QComboBox* linkBox() const { return m_link; }
    QLineEdit* titleEdit() const { return m_title; }
    QPlainTextEdit* bodyView() const { return m_body; }
    QPlainTextEdit* ubbView() const { return m_ubb; }
    QLabel* waiting() const { return m_waiting; }
    QLabel* markerNote() const { return m_marker; }
    QPlainTextEdit* codeView(const QString& name) const;

    // The markers text selected in the code view can become.
    enum class Marker { ListStart, ListEnd, TitleStart, TitleEnd, BodyStart, BodyEnd };
    // Sets the selection of the HTML view as that marker (the code view's context menu does).
    void pickMarker(Marker marker);

signals:
    void testFinished();
    void markerPicked(TestPage::Marker marker, const QString& text);
    void sampleSaved(int sampleId);

private:
    void busy(bool on, const QString& status = {});
    void showCode(const QString& html, const QString& headers, const QString& cookies);
    void find();

    CurrentRule m_currentRule;
    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_links = nullptr;
    QComboBox* m_link = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_body = nullptr;
    QPlainTextEdit* m_ubb = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QTabWidget* m_code = nullptr;
    QLineEdit* m_find = nullptr;
    QLabel* m_waiting = nullptr;
    QLabel* m_marker = nullptr;
    QPushButton* m_stop = nullptr;
    gui::BackgroundTask* m_work = nullptr;
    gui::QtDispatcher* m_dispatcher = nullptr;
    std::unique_ptr<TrialThread> m_test;
    std::string m_listCookies;
    int m_generation = 0;
};

} // namespace gw::gwcollect
