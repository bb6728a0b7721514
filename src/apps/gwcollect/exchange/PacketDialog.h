#pragma once

#include <QDialog>

#include <filesystem>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

// What the rule and plugin import/export dialogs share: a layout with a notice and buttons,
// store work off the user-interface thread, and packets in the home folder.
class PacketDialog : public QDialog
{
    Q_OBJECT

public:
    gui::BackgroundTask* work() const { return m_work; }
    // Where packets are written and files are looked for first.
    static std::filesystem::path packetFolder();

protected:
    PacketDialog(const QString& caption, QWidget* parent);

    void addNotice(const QStringList& lines);
    QPushButton* addButtons(const QString& confirm, const QString& quit);
    // A path field with its "浏览" button; the choice is passed on.
    QLineEdit* addFileRow(const QString& label, const QString& browse, const QString& filter);
    virtual void fileChosen(const QString&) { }
    // Fills a list with the rules' titles (or the forums' names) and selects one.
    void fillNames(QComboBox* box, bool forums, const QString& select);

    QVBoxLayout* m_layout = nullptr;

private:
    gui::BackgroundTask* m_work = nullptr;
};

} // namespace gw::gwcollect
