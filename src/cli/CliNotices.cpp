#include "cli/CliNotices.h"

namespace kestrava {

void CliNotices::Message(std::string_view text, std::string_view title, Icon) {
  // The application's own title adds nothing; another one ("Error") is part of the news.
  if (title != kAppTitle && !title.empty()) err_ << title << ": ";
  err_ << text << '\n';
}

void CliNotices::LoadWarning(std::string_view text) {
  err_ << "kestrava-cli: warning: " << text << '\n';
}

void CliNotices::Status(std::string_view text) {
  if (text.empty()) return;
  err_ << text << '\n';
}

}  // namespace kestrava
