#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace gw::gui {

// One running copy per program, user and home: the first start listens on the program's local
// socket (store::instanceSocketPath) and greets whoever connects as a window; a later start
// hands its command line to it and leaves. Other programs and gw ask "is it running?" through
// the same socket, and gw monitor may hold the monitor's name without a window.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        Claimed, // this is the only copy; it now listens
        HandedOver, // another copy with its window runs and has been handed the arguments
        HeldHeadless, // a program without a window holds the name (gw monitor)
        Failed, // the socket could not be made
    };

    explicit SingleInstance(const QString& program, QObject* parent = nullptr);

    Claim claim(const QStringList& arguments);

signals:
    // A later start's command line arrived: the window comes to the front.
    void activated(const QStringList& arguments);

private:
    QString m_program;
    QLocalServer m_server;
};

} // namespace gw::gui
