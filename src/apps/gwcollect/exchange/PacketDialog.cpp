#include "PacketDialog.h"

#include "core/store/ExchangeOperations.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogButtons.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

PacketDialog::PacketDialog(const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_work(new gui::BackgroundTask(this))
{
    setWindowTitle(caption);
    m_layout = new QVBoxLayout(this);
}

std::filesystem::path PacketDialog::packetFolder()
{
    return store::Home::path();
}

void PacketDialog::addNotice(const QStringList& lines)
{
    auto* group = new QGroupBox(gui::Ui::tr("注意："));
    auto* text = new QLabel(lines.join(QLatin1Char('\n')));
    text->setWordWrap(true);
    (new QVBoxLayout(group))->addWidget(text);
    m_layout->addWidget(group);
}

QPushButton* PacketDialog::addButtons(const QString& confirm, const QString& quit)
{
    // The dialog's own work runs on the confirming button's click; it closes when that is done.
    auto* buttons = gui::closingButtons(this, confirm, quit, [] {});
    m_layout->addWidget(buttons);
    return buttons->button(QDialogButtonBox::Ok);
}

QLineEdit* PacketDialog::addFileRow(const QString& label, const QString& browse, const QString& filter)
{
    m_layout->addWidget(new QLabel(label));
    auto* row = new QHBoxLayout;
    auto* path = new QLineEdit;
    auto* button = new QPushButton(browse);
    row->addWidget(path, 1);
    row->addWidget(button);
    m_layout->addLayout(row);
    // A typed path is read once the typing is done, as a chosen one is.
    connect(path, &QLineEdit::editingFinished, this, [this, path] {
        if (!path->text().trimmed().isEmpty())
            fileChosen(path->text().trimmed());
    });
    connect(button, &QPushButton::clicked, this, [this, path, filter] {
        const QString file
            = gui::Dialogs::openFile(this, windowTitle(), filter, QString::fromStdString(packetFolder().string()));
        if (file.isEmpty())
            return;
        path->setText(file);
        fileChosen(file);
    });
    return path;
}

void PacketDialog::fillNames(QComboBox* box, bool forums, const QString& select)
{
    m_work->run([box, forums, select]() -> std::function<void()> {
        store::Database db;
        QStringList names;
        for (const auto& name : forums ? store::ForumStore(db).names() : store::RuleStore(db).titles())
            names << QString::fromStdString(name);
        return [box, names, select] {
            box->addItems(names);
            box->setCurrentIndex(std::max(0, static_cast<int>(names.indexOf(select))));
        };
    });
}

void PacketDialog::refuseName(QLineEdit* name, const QString& text)
{
    gui::Dialogs::message(this, gui::Ui::tr("警告"), text);
    name->setFocus();
    name->selectAll();
}

void PacketDialog::readPacket(const Importer& importer, const QString& file)
{
    m_work->run([this, importer, file = file.toStdString()]() -> std::function<void()> {
        try {
            store::Database db;
            const auto info = store::readPacketInfo(db, file);
            if (info.plugin != importer.plugin)
                throw std::runtime_error((importer.plugin ? gui::Ui::tr("这是规则文件，不是网站支持插件")
                                                          : gui::Ui::tr("这是网站支持插件，不是规则文件"))
                                             .toStdString());
            return [this, importer, info] {
                importer.show(info);
                importer.confirm->setEnabled(true);
                if (info.nameTaken && importer.name->text().trimmed().toStdString() == info.name)
                    refuseName(importer.name, importer.conflictOnChoice);
            };
        } catch (const std::exception& error) {
            return [this, importer, message = QString::fromStdString(error.what())] {
                importer.confirm->setEnabled(false);
                gui::Dialogs::error(
                    this,
                    (importer.plugin ? gui::Ui::tr("无法读取插件文件：") : gui::Ui::tr("无法读取规则文件："))
                        + message);
            };
        }
    });
}

void PacketDialog::importPacket(const Importer& importer)
{
    // An empty name imports under the packet's own.
    const std::string name = importer.name->text().trimmed().toStdString();
    const std::string path = importer.path->text().trimmed().toStdString();
    if (path.empty())
        return;
    importer.confirm->setEnabled(false);
    m_work->run([this, importer, name, path]() -> std::function<void()> {
        store::Database db;
        if (!name.empty() && importer.taken(db, name)) {
            return [this, importer] {
                importer.confirm->setEnabled(true);
                refuseName(importer.name, importer.conflictOnImport);
            };
        }
        store::ExchangeResult result;
        try {
            result = importer.import(db, path, name);
        } catch (const std::exception& error) {
            result.message = error.what();
        }
        return [this, importer, result] {
            importer.confirm->setEnabled(true);
            if (!result.ok) {
                gui::Dialogs::error(this, QString::fromStdString(result.message));
                return;
            }
            gui::Dialogs::message(this, gui::Ui::tr("恭喜你"), importer.done);
            accept();
        };
    });
}

} // namespace gw::gwcollect
