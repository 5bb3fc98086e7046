#pragma once

#include <QLockFile>
#include <memory>

namespace kestrava {

// Holds a lock in the user's runtime folder for as long as the editor runs. A lock left behind by
// a crashed editor is recognised as stale (its process is gone) and taken over.
class SingleInstance {
 public:
  explicit SingleInstance(const QString& lock_path = DefaultLockPath());

  // False when another editor is running.
  bool Acquire();
  static QString DefaultLockPath();

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace kestrava
