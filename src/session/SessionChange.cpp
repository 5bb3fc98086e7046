#include "session/SessionChange.h"

#include <algorithm>

namespace kestrava {

SessionSubscription::SessionSubscription(SessionSubscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}

SessionSubscription& SessionSubscription::operator=(SessionSubscription&& other) noexcept {
  if (this != &other) {
    if (const auto listeners = listeners_.lock()) listeners->Remove(id_);
    listeners_ = std::move(other.listeners_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

SessionSubscription::~SessionSubscription() {
  if (const auto listeners = listeners_.lock()) listeners->Remove(id_);
}

int SessionListeners::Add(std::function<void(SessionChange)> listener) {
  listeners_.emplace_back(next_id_, std::move(listener));
  return next_id_++;
}

void SessionListeners::Remove(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SessionListeners::Tell(SessionChange change) const {
  const auto told = listeners_;
  for (const auto& [id, listener] : told) {
    const int listener_id = id;
    const bool still_listening =
        std::any_of(listeners_.begin(), listeners_.end(),
                    [listener_id](const auto& entry) { return entry.first == listener_id; });
    if (still_listening) listener(change);
  }
}

}  // namespace kestrava
