#pragma once

#include <QLabel>
#include <array>

namespace kestrava {

// A word-wrapped label that remembers the height its text needs at each of the last few widths.
// While a window opens its layouts ask the same widths again and again, and QLabel lays the
// whole text out anew for every answer, which for a paragraph is a noticeable part of the start.
class WrappedLabel final : public QLabel {
 public:
  WrappedLabel(const QString& text, QWidget* parent);

  int heightForWidth(int width) const override;

  // Shows text with a line allowed to break after each separator, also where the line breaker
  // sees no chance to (after a backslash). The breaks are zero-width spaces; PlainText() and
  // whatever the user copies leave them out.
  void SetBreakableText(const QString& text, QChar separator);
  QString PlainText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void CopySelection() const;

  // Everything besides the width that the height depends on.
  struct Measure {
    QString text;
    QFont font;
    QMargins margins;
    int margin = 0;
    int indent = 0;
    Qt::Alignment alignment;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextInteractionFlags interaction;
    bool word_wrap = false;
    QSize minimum;  // the height for a width is never less than the minimum height
    bool operator==(const Measure&) const = default;
  };
  struct Height {
    int width = -1;
    int height = 0;
  };
  Measure Current() const;

  mutable Measure measured_;
  mutable std::array<Height, 4> heights_;
  mutable std::size_t next_ = 0;
};

}  // namespace kestrava
