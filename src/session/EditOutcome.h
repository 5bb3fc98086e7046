#pragma once

#include <optional>
#include <string>

namespace kestrava {

// How an edit ended, as the control that made it must treat it.
enum class Verdict {
  kAccepted,  // written as typed (or nothing needed writing); the focus moves on
  kDeclined,  // not written, and the status line says why; the focus moves on all the same
  kRefused,   // not written as typed; the focus stays in the control
};

// What every edit of a character returns, whichever control or command made it. The rules build
// it with designated initialisers; every member has a default, so each names only what it says.
struct EditOutcome {
  Verdict verdict = Verdict::kAccepted;
  std::string text{};  // what the control that committed shows afterwards
  // The other box of a pair that moves together: the experience box after a level commit, the
  // level box after an experience commit.
  std::string linked_text{};
  std::optional<int> scroll{};          // a skill's scroll bar, when it moves
  std::optional<std::string> status{};  // empty optional: leave the status line; "": clear it
  // Of boxes committed together (the appearance dialog's), the first one refused.
  std::optional<int> refused_box{};

  bool Accepted() const { return verdict == Verdict::kAccepted; }
  bool KeepsFocus() const { return verdict == Verdict::kRefused; }
};

}  // namespace kestrava
