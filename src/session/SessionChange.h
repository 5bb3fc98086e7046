#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kestrava {

// What a character session tells its listeners after it changed.
enum class SessionChange {
  kLoaded,       // a file was opened or read again: everything may differ
  kEdited,       // one edit was taken into the record
  kHistoryStep,  // an undo or redo put an earlier or later record back
  kRestored,     // a backup's bytes took the character's place
  kSaved,        // the file was written; the bytes stay, the name and file may be new
  kClosed,       // no character any more
};

class SessionListeners;

// A listener's place in the list: it leaves the list when it goes, and may go after the session
// that told it (a window outliving its owner's members) without harm.
class SessionSubscription {
 public:
  SessionSubscription() = default;
  SessionSubscription(std::weak_ptr<SessionListeners> listeners, int id)
      : listeners_(std::move(listeners)), id_(id) {}
  SessionSubscription(SessionSubscription&& other) noexcept;
  SessionSubscription& operator=(SessionSubscription&& other) noexcept;
  SessionSubscription(const SessionSubscription&) = delete;
  SessionSubscription& operator=(const SessionSubscription&) = delete;
  ~SessionSubscription();

 private:
  std::weak_ptr<SessionListeners> listeners_;
  int id_ = 0;
};

// Everyone told of a session's changes, in the order they subscribed.
class SessionListeners {
 public:
  int Add(std::function<void(SessionChange)> listener);
  void Remove(int id);
  // One that unsubscribes while the others are told is not told after that.
  void Tell(SessionChange change) const;

 private:
  std::vector<std::pair<int, std::function<void(SessionChange)>>> listeners_;
  int next_id_ = 1;
};

}  // namespace kestrava
