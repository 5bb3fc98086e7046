#pragma once

#include <QString>
#include <memory>

#ifdef _WIN32
class QLockFile;
#endif

namespace kestrava {

// Holds a lock in the user's runtime folder for as long as the editor runs. The system lets go of
// it when the editor ends, however it ends, so a crashed editor never blocks the next one.
class SingleInstance {
 public:
  explicit SingleInstance(const QString& lock_path = DefaultLockPath());
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another editor is running.
  bool Acquire();
  static QString DefaultLockPath();

 private:
  QString path_;
#ifdef _WIN32
  std::unique_ptr<QLockFile> lock_;
#else
  int descriptor_ = -1;
#endif
};

}  // namespace kestrava
