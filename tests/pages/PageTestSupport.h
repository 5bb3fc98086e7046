#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "FixtureBuilder.h"
#include "RecordingNotices.h"
#include "record/Attributes.h"
#include "record/Header.h"
#include "record/Record.h"

namespace kestrava::testing {

using Bytes = std::vector<std::uint8_t>;

// The expected image: the loaded one with some bytes replaced, inserted or removed.
inline Bytes Put(Bytes bytes, BytePos pos, const Bytes& values) {
  for (std::size_t i = 0; i < values.size(); ++i) bytes[pos - 1 + i] = values[i];
  return bytes;
}
inline Bytes Insert(Bytes bytes, BytePos pos, const Bytes& values) {
  bytes.insert(bytes.begin() + (pos - 1), values.begin(), values.end());
  return bytes;
}
inline Bytes Remove(Bytes bytes, BytePos pos, int count) {
  bytes.erase(bytes.begin() + (pos - 1), bytes.begin() + (pos - 1 + count));
  return bytes;
}
inline Bytes Flag(Bytes bytes, BytePos pos, int mask, bool on) {
  auto& byte = bytes[pos - 1];
  byte = static_cast<std::uint8_t>(on ? (byte | mask) : (byte & ~mask));
  return bytes;
}

// One page in a window of its own, at the size the main window gives it, over a record loaded as
// the main window loads it (class and presence flags read), with a box outside the page to move
// the focus to.
template <typename PageType>
class PageHarness {
 public:
  explicit PageHarness(const fixtures::FixtureSpec& spec) {
    record.image.Assign(fixtures::BuildFixture(spec));
    record.char_class = GetClassCode(record.image);
    ReadStatPresence(record);
    page = new PageType(record, notices, &window);
    page->setFixedSize(540, 370);
    elsewhere = new QLineEdit(&window);
    elsewhere->setObjectName(QStringLiteral("elsewhere"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    layout->addWidget(elsewhere);
    page->Load();
  }

  bool Activate() {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
  }

  template <typename Widget>
  Widget* Find(const QString& name) const {
    return page->template findChild<Widget*>(name);
  }

  // Gives the box the focus, replaces its text as a user would and moves the focus on; a
  // refusal puts the focus back once pending events have run.
  void TypeAndLeave(QLineEdit* box, const QString& text, QWidget* next = nullptr) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(box, text);
    }
    (next ? next : elsewhere)->setFocus(Qt::TabFocusReason);
    QTest::qWait(0);
  }

  const Bytes& Image() const { return record.image.Bytes(); }

  Record record;
  fixtures::RecordingNotices notices;
  QWidget window;
  PageType* page;
  QLineEdit* elsewhere;
};

}  // namespace kestrava::testing
