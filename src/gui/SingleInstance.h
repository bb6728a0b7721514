#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace gw::gui {

// One running copy per program, user and home: the first start listens on the program's local
// socket (store::InstanceSocketPath); a later start hands its command line to it and leaves.
// Other programs and gw ask "is it running?" through the same socket.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString& program, QObject* parent = nullptr);

    // True when this is the only copy (it now listens); false when another copy runs and has
    // been handed the arguments.
    bool claim(const QStringList& arguments);

signals:
    // A later start's command line arrived: the window comes to the front.
    void activated(const QStringList& arguments);

private:
    QString m_program;
    QLocalServer m_server;
};

} // namespace gw::gui
