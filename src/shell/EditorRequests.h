#pragma once

#include <QObject>
#include <QString>
#include <filesystem>

class QLocalServer;

namespace kestrava {

// How a second editor reaches the first: the first listens on a local socket (a named pipe on
// Windows) that only its user may open; a later start, finding the editor running, hands it the
// character file it was given (or nothing, to bring the window to the front) and ends.
class EditorRequests final : public QObject {
  Q_OBJECT

 public:
  explicit EditorRequests(QString name = DefaultName(), QObject* parent = nullptr);

  // In the running editor, which holds the single-instance lock (so that a socket left behind by
  // a crashed editor may go). False when the socket cannot be made; the editor runs without it.
  bool Listen();

  // In a later start: hands file (absolute, or empty) to the running editor. False when no editor
  // answered within timeout_ms.
  static bool HandOver(const QString& name, const std::filesystem::path& file, int timeout_ms);

  // A name of the user's own, beside the single-instance lock.
  static QString DefaultName();

 signals:
  // A later start asked for this: the window comes to the front and, with a file, opens it.
  void Requested(const std::filesystem::path& file);

 private:
  void Accept();

  QString name_;
  QLocalServer* server_ = nullptr;
};

}  // namespace kestrava
