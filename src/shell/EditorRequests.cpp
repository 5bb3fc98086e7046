#include "shell/EditorRequests.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <span>
#include <string>

#include "base/Hash.h"
#include "files/PathText.h"
#include "shell/SingleInstance.h"

namespace kestrava {

namespace {

// A request is one path; anything longer is no request of ours.
constexpr qint64 kLongestRequest = 64 * 1024;

}  // namespace

EditorRequests::EditorRequests(QString name, QObject* parent)
    : QObject(parent), name_(std::move(name)) {}

QString EditorRequests::DefaultName() {
#ifdef _WIN32
  // Pipe names are seen by every session: the user's own folder in the name keeps users apart.
  const std::wstring lock = SingleInstance::DefaultLockPath().toUpper().toStdWString();
  return QStringLiteral("Kestrava-editor-%1")
      .arg(Fnv1a(std::span<const wchar_t>(lock)), 16, 16, QLatin1Char('0'));
#else
  return QFileInfo(SingleInstance::DefaultLockPath()).absolutePath() +
         QStringLiteral("/kestrava.socket");
#endif
}

bool EditorRequests::Listen() {
  if (server_ != nullptr) return true;
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Only the holder of the lock gets here, so a socket already there is a crashed editor's.
  QLocalServer::removeServer(name_);
  if (!server_->listen(name_)) {
    delete server_;
    server_ = nullptr;
    return false;
  }
  connect(server_, &QLocalServer::newConnection, this, &EditorRequests::Accept);
  return true;
}

void EditorRequests::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kLongestRequest) socket->abort();
        return;
      }
      const QByteArray line = socket->readLine(kLongestRequest).chopped(1);
      socket->disconnectFromServer();
      emit Requested(PathFromUtf8(line.toStdString()));
    });
  }
}

bool EditorRequests::HandOver(const QString& name, const std::filesystem::path& file,
                              int timeout_ms) {
  // The running editor may be starting still: it listens a moment after it took the lock.
  const QDeadlineTimer deadline(timeout_ms);
  QLocalSocket socket;
  do {
    socket.connectToServer(name);
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
    socket.abort();
    QThread::msleep(50);
  } while (!deadline.hasExpired());
  if (socket.state() != QLocalSocket::ConnectedState) return false;
  socket.write(QByteArray::fromStdString(PathToUtf8(file)) + '\n');
  if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
  // The editor closes its end once it has the whole line.
  socket.waitForDisconnected(static_cast<int>(deadline.remainingTime()));
  return true;
}

}  // namespace kestrava
