#pragma once

#include "core/store/ExchangeOperations.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>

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

    // The importers: a packet's header read off the user-interface thread and shown (a packet of
    // the other kind, or no packet, is said and leaves confirming off; a name in use is warned of
    // at once), then the import under the name typed, refused while that name is in use.
    struct Importer
    {
        bool plugin = false;
        QLineEdit* name = nullptr;
        QLineEdit* path = nullptr;
        QPushButton* confirm = nullptr;
        QString conflictOnChoice;
        QString conflictOnImport;
        QString done;
        std::function<void(const store::PacketInfo&)> show;
        std::function<bool(store::Database&, const std::string& name)> taken;
        std::function<store::ExchangeResult(store::Database&, const std::string& path, const std::string& name)> import;
    };
    void readPacket(const Importer& importer, const QString& file);
    void importPacket(const Importer& importer);

    QVBoxLayout* m_layout = nullptr;

private:
    void refuseName(QLineEdit* name, const QString& text);

    gui::BackgroundTask* m_work = nullptr;
};

} // namespace gw::gwcollect
