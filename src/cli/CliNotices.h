#pragma once

#include <ostream>
#include <string_view>

#include "image/Notices.h"

namespace kestrava {

// What the editor would show, printed one message a line: the command line has no message boxes
// and no status line. A status that only clears the line says nothing and prints nothing. The
// count tells the caller whether an edit drew a message, which is how a refusal shows itself.
class CliNotices final : public Notices {
 public:
  explicit CliNotices(std::ostream& err) : err_(err) {}

  void Message(std::string_view text, std::string_view title, Icon icon) override;
  void Status(std::string_view text) override;

  int Count() const { return count_; }

 private:
  std::ostream& err_;
  int count_ = 0;
};

}  // namespace kestrava
