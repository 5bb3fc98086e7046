#pragma once

#include <QObject>
#include <functional>

#include "session/CharacterSession.h"

namespace kestrava {

// Hears the session's changes for as long as its parent lives: a window subscribes with
// `new SessionListener(session, this, ...)` and is never told after it is gone.
class SessionListener final : public QObject {
 public:
  SessionListener(CharacterSession& session, QObject* parent,
                  std::function<void(SessionChange)> on_change)
      : QObject(parent), subscription_(session.Subscribe(std::move(on_change))) {}

 private:
  SessionSubscription subscription_;
};

}  // namespace kestrava
