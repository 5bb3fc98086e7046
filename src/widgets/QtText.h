#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kestrava {

// Text of the core (UTF-8) as a Qt string and back: the one place the two meet.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace kestrava
