#include "widgets/WrappedLabel.h"

namespace kestrava {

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

}  // namespace kestrava
