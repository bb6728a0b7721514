#include "SingleInstance.h"

#include "core/store/Instances.h"

#include <QLocalSocket>

namespace gw::gui {

namespace {

constexpr int kWaitMs = 1000;
constexpr int kGreetingMs = 300;

} // namespace

SingleInstance::SingleInstance(const QString& program, QObject* parent)
    : QObject(parent)
    , m_program(program)
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            peer->write(store::kWindowAnswer.data(), static_cast<qint64>(store::kWindowAnswer.size()));
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                const QByteArray message = peer->readAll();
                emit activated(QString::fromUtf8(message).split(QChar(0), Qt::SkipEmptyParts));
            });
        }
    });
}

SingleInstance::Claim SingleInstance::claim(const QStringList& arguments)
{
    const QString path = QString::fromStdString(store::instanceSocketPath(m_program.toStdString()).string());
    QLocalSocket running;
    running.connectToServer(path);
    if (running.waitForConnected(kWaitMs)) {
        // A window greets at once; a busy one may not, and is handed the arguments all the same.
        if (running.waitForReadyRead(kGreetingMs) && running.readLine().toStdString() == store::kHeadlessAnswer)
            return Claim::HeldHeadless;
        running.write(arguments.join(QChar(0)).toUtf8() + QByteArray(1, '\0'));
        running.waitForBytesWritten(kWaitMs);
        running.disconnectFromServer();
        return Claim::HandedOver;
    }
    // Nobody answers: a socket file left by a copy that crashed is in the way.
    QLocalServer::removeServer(path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(path) ? Claim::Claimed : Claim::Failed;
}

} // namespace gw::gui
