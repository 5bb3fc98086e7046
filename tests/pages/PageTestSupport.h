#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "ByteEdits.h"
#include "FixtureBuilder.h"
#include "RecordingNotices.h"
#include "UiTestSupport.h"
#include "session/CharacterSession.h"

namespace kestrava::testing {

using fixtures::Bytes;
using fixtures::Flag;
using fixtures::Insert;
using fixtures::Put;
using fixtures::Remove;

// One page in a window of its own, at the size the main window gives it, over a session that
// has loaded the fixture, with a box outside the page to move the focus to.
template <typename PageType>
class PageHarness {
 public:
  explicit PageHarness(const fixtures::FixtureSpec& spec)
      : PageHarness(fixtures::BuildFixture(spec)) {}

  explicit PageHarness(const Bytes& bytes) {
    session.OpenBytes(bytes);
    page = new PageType(session, notices, &window);
    page->setFixedSize(540, 370);
    elsewhere = new QLineEdit(&window);
    elsewhere->setObjectName(QStringLiteral("elsewhere"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    layout->addWidget(elsewhere);
    page->ShowRecord();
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
    TypeInto(box, text);
    (next ? next : elsewhere)->setFocus(Qt::TabFocusReason);
    QTest::qWait(0);
  }

  const Bytes& Image() const { return session.Image().Bytes(); }

  fixtures::RecordingNotices notices;
  CharacterSession session{notices};
  QWidget window;
  PageType* page;
  QLineEdit* elsewhere;
};

}  // namespace kestrava::testing
