#include "widgets/WrappedLabel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace kestrava {

namespace {

constexpr QChar kBreak(0x200B);  // ZERO WIDTH SPACE: a chance to break, drawn as nothing

}  // namespace

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setWordWrap(true);
}

WrappedLabel::Measure WrappedLabel::Current() const {
  return {text(),      font(),       contentsMargins(),      margin(),   indent(),
          alignment(), textFormat(), textInteractionFlags(), wordWrap(), minimumSize()};
}

int WrappedLabel::heightForWidth(int width) const {
  Measure current = Current();
  if (!(current == measured_)) {
    measured_ = std::move(current);
    heights_.fill({});
  }
  for (const Height& known : heights_) {
    if (known.width == width) return known.height;
  }
  const int height = QLabel::heightForWidth(width);
  heights_[next_] = {width, height};
  next_ = (next_ + 1) % heights_.size();
  return height;
}

void WrappedLabel::SetBreakableText(const QString& text, QChar separator) {
  QString shown = text;
  shown.replace(separator, QString(separator) + kBreak);
  setText(shown);
}

QString WrappedLabel::PlainText() const { return QString(text()).remove(kBreak); }

void WrappedLabel::CopySelection() const {
  QGuiApplication::clipboard()->setText(QString(selectedText()).remove(kBreak));
}

void WrappedLabel::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy) && hasSelectedText()) {
    CopySelection();
    event->accept();
    return;
  }
  QLabel::keyPressEvent(event);
}

void WrappedLabel::contextMenuEvent(QContextMenuEvent* event) {
  if (!text().contains(kBreak) || !(textInteractionFlags() & Qt::TextSelectableByMouse)) {
    QLabel::contextMenuEvent(event);
    return;
  }
  // The standard menu would copy the breaks too.
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("&Copy"), this, &WrappedLabel::CopySelection);
  copy->setEnabled(hasSelectedText());
  menu.exec(event->globalPos());
}

}  // namespace kestrava
