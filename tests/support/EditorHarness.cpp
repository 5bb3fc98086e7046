#include "EditorHarness.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "files/PathText.h"
#include "widgets/QtText.h"
#include "widgets/WrappedLabel.h"

namespace kestrava::testing {

EditorHarness::EditorHarness(bool debug_mode)
    : EditorHarness([](MainWindowOptions&) {}, debug_mode) {}

EditorHarness::EditorHarness(const std::function<void(MainWindowOptions&)>& adjust, bool debug_mode)
    : debug_mode_(debug_mode) {
  InitTestArt();
  MainWindowOptions options;
  options.save_folder = folder_.path();
  options.debug_mode = debug_mode_;
  adjust(options);
  window_ = std::make_unique<MainWindow>(options, presenter_);
}

void EditorHarness::Show() {
  window_->show();
  QApplication::setActiveWindow(window_.get());
  if (!QTest::qWaitForWindowActive(window_.get()))
    qWarning("the editor window did not become active");
  // The pages are built just after the first frame; a person never sees the moment before.
  if (!QTest::qWaitFor([this] { return Find<QWidget>(QStringLiteral("IH(0)")) != nullptr; }))
    qWarning("the editor built no pages after its first frame");
}

void EditorHarness::LoadByDoubleClick(const QString& file_name) {
  auto* list = Find<QListWidget>(QStringLiteral("File1"));
  const auto items = list->findItems(file_name, Qt::MatchExactly);
  if (items.isEmpty()) return;
  list->setCurrentItem(items.first());
  QCoreApplication::processEvents();
  const QPoint cell = list->visualItemRect(items.first()).center();
  // A person's double click: press and release, then the second press as a double click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
}

void EditorHarness::WriteAndLoad(const std::string& file_name, const fixtures::FixtureSpec& spec) {
  WriteFixture(folder_, file_name, spec);
  window_->Open();
  LoadByDoubleClick(FromUtf8(file_name));
}

QString EditorHarness::StatusText() const {
  return Find<QLabel>(QStringLiteral("StatusPanel1"))->text();
}

QString EditorHarness::ShownFolder() const {
  return Find<WrappedLabel>(QStringLiteral("d2sd"))->PlainText();
}

}  // namespace kestrava::testing
