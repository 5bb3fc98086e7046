#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "record/Record.h"

namespace kestrava {

// Whether two records hold the same character: bytes, class and presence flags.
bool SameState(const Record& a, const Record& b);

// The steps of a session, each a whole record before and after one edit: an image is at most
// 32,767 bytes, so snapshots cost little and cannot drift from what the rules wrote.
class EditHistory {
 public:
  // The oldest steps go once this many are kept.
  static constexpr std::size_t kMaxSteps = 256;

  void Clear();
  // A new step drops every step that was undone.
  void Push(std::string name, Record before, Record after);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The name of the step Undo or Redo would take back or do again; empty when there is none.
  std::string_view UndoName() const;
  std::string_view RedoName() const;
  std::size_t StepsDone() const { return done_; }

  // The record as it stood before the last step done (after the next step undone), or nullptr
  // when there is nothing to undo (redo).
  const Record* Undo();
  const Record* Redo();

 private:
  struct Step {
    std::string name;
    Record before;
    Record after;
  };

  std::vector<Step> steps_;
  std::size_t done_ = 0;
};

}  // namespace kestrava
