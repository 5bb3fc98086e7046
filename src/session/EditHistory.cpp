#include "session/EditHistory.h"

namespace kestrava {

bool SameState(const Record& a, const Record& b) {
  return a.image.Bytes() == b.image.Bytes() && a.char_class == b.char_class &&
         a.stat_presence == b.stat_presence;
}

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
}

void EditHistory::Push(std::string name, Record before, Record after) {
  steps_.resize(done_);
  if (steps_.size() == kMaxSteps) steps_.erase(steps_.begin());
  steps_.push_back({std::move(name), std::move(before), std::move(after)});
  done_ = steps_.size();
}

std::string_view EditHistory::UndoName() const {
  return CanUndo() ? std::string_view(steps_[done_ - 1].name) : std::string_view();
}

std::string_view EditHistory::RedoName() const {
  return CanRedo() ? std::string_view(steps_[done_].name) : std::string_view();
}

const Record* EditHistory::Undo() {
  if (!CanUndo()) return nullptr;
  --done_;
  return &steps_[done_].before;
}

const Record* EditHistory::Redo() {
  if (!CanRedo()) return nullptr;
  ++done_;
  return &steps_[done_ - 1].after;
}

}  // namespace kestrava
