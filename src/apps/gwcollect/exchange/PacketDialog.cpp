#include "PacketDialog.h"

#include "core/store/DM_DB.h"
#include "core/store/Home.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"

#include <QComboBox>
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
    auto* group = new QGroupBox(QStringLiteral("注意："));
    auto* text = new QLabel(lines.join(QLatin1Char('\n')));
    text->setWordWrap(true);
    (new QVBoxLayout(group))->addWidget(text);
    m_layout->addWidget(group);
}

QPushButton* PacketDialog::addButtons(const QString& confirm, const QString& quit)
{
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(confirm);
    auto* close = new QPushButton(quit);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(close);
    m_layout->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return ok;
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
        store::TDM_DB db;
        QStringList names;
        if (forums) {
            std::vector<std::string> list;
            db.GetSiteList(list);
            for (const auto& name : list)
                names << QString::fromStdString(name);
        } else {
            const auto rules = db.ResourceList();
            for (std::size_t i = 0; i < rules.size(); ++i)
                names << QString::fromStdString(std::string(rules.nameAt(i)));
        }
        return [box, names, select] {
            box->addItems(names);
            box->setCurrentIndex(std::max(0, static_cast<int>(names.indexOf(select))));
        };
    });
}

} // namespace gw::gwcollect
