#include "SingleInstance.h"

#include "core/store/Instances.h"

#include <QLocalSocket>

namespace gw::gui {

namespace {

constexpr int kWaitMs = 1000;

} // namespace

SingleInstance::SingleInstance(const QString& program, QObject* parent)
    : QObject(parent)
    , m_program(program)
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                const QByteArray message = peer->readAll();
                emit activated(QString::fromUtf8(message).split(QChar(0), Qt::SkipEmptyParts));
            });
        }
    });
}

bool SingleInstance::claim(const QStringList& arguments)
{
    const QString path = QString::fromStdString(store::InstanceSocketPath(m_program.toStdString()).string());
    QLocalSocket running;
    running.connectToServer(path);
    if (running.waitForConnected(kWaitMs)) {
        running.write(arguments.join(QChar(0)).toUtf8() + QByteArray(1, '\0'));
        running.waitForBytesWritten(kWaitMs);
        running.disconnectFromServer();
        return false;
    }
    // Nobody answers: a socket file left by a copy that crashed is in the way.
    QLocalServer::removeServer(path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(path);
}

} // namespace gw::gui
