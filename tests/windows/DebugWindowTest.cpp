/*
 * Drives a DebugWindow over small in-memory records and checks what its controls show: the hex
 * dump, the refresh cycle, the container field, the gate in front of the Find Byte dialog and the
 * fixed texts. Each window is built from a record, a function giving the player's name and a
 * RecordingNotices that collects messages for the test to read. Refresh() carries record bytes
 * into the dump, so tests call it before they look at the dump. Controls are looked up by object
 * name, which makes those names part of what is tested.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "UiTestSupport.h"
#include "windows/DebugWindow.h"
#include "windows/FindByteDialog.h"

namespace kestrava {

using fixtures::RecordingNotices;

// QTest runs the private slots as tests, in declaration order. A slot ending in _data fills the
// table for the slot of the same name without the suffix, which then runs once per row. The
// helpers sit outside the slots section so that they aren't run as tests.
class DebugWindowTest : public QObject {
  Q_OBJECT

 private:
  // Bytes 00, 01, 02, ... in order.
  static Record CountingRecord(int size) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // The cast wraps at 256, so in the 600-byte record index 256 holds 00 again. Up to 256 bytes,
    // every value equals its index.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    Record record;
    record.image.Assign(std::move(bytes));
    return record;
  }
  template <typename T>
  static T* Find(QWidget* window, const char* name) {
    T* widget = window->findChild<T*>(QString::fromLatin1(name));
    // qFatal ends the whole program. QVERIFY can't be used here because on failure it does a bare
    // return, which a function returning a pointer doesn't allow.
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }

 private slots:
  void initTestCase() { testing::InitTestArt(); }

  void DumpShowsSixteenBytesALine_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("dump");
    QTest::newRow("empty") << 0 << QString();
    // Every byte takes three characters, a space and two digits. The line break comes after the
    // sixteenth byte, not between lines: 20 bytes end without one, while 32 bytes end with one
    // after the last full line.
    QTest::newRow("20 bytes") << 20
                              << QStringLiteral(
                                     " 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
                                     " 10 11 12 13");
    QTest::newRow("32 bytes") << 32
                              << QStringLiteral(
                                     " 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
                                     " 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F\n");
  }
  void DumpShowsSixteenBytesALine() {
    QFETCH(int, size);
    QFETCH(QString, dump);
    const Record record = CountingRecord(size);
    RecordingNotices notices;
    DebugWindow window(
        record, [] { return QStringLiteral("Amy"); }, notices);
    window.show();
    window.Refresh();
    QCOMPARE(Find<QPlainTextEdit>(&window, "SGHDebug")->toPlainText(), dump);
    // Counts bytes, not characters: the 20-byte row has 61 characters in the dump but must give
    // 20.
    QCOMPARE(window.DumpByteCount(), size);
    QCOMPARE(Find<QLabel>(&window, "Label2")->text(), QStringLiteral("Amy"));
    QVERIFY(notices.messages.empty());
  }

  void RefreshShowsTheHourglassWhileItWorks() {
    const Record record = CountingRecord(20);
    RecordingNotices notices;
    DebugWindow window(
        record, [] { return QStringLiteral("No Character Loaded"); }, notices);
    window.show();
    // Paint events reach a window only once it is exposed. Without this wait the refresh might
    // repaint nothing and the watch below would stay empty.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* heading = Find<QLabel>(&window, "Label1");
    QCOMPARE(heading->text(), QStringLiteral("Current Player:"));

    // What the heading shows when the window repaints during the refresh.
    struct PaintWatch : QObject {
      QLabel* label;
      QStringList texts;
      QList<int> cursors;
      // Both lists grow together, so an index into texts also fits cursors; -1 marks a paint with
      // no override cursor. Returning false lets the label go on to paint itself.
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == label && event->type() == QEvent::Paint) {
          texts << label->text();
          cursors << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                     : -1);
        }
        return false;
      }
    } watch;
    // The label must be set before the filter is installed, as the filter compares against it on
    // its first event.
    watch.label = heading;
    heading->installEventFilter(&watch);
    window.Refresh();
    heading->removeEventFilter(&watch);

    // This check has to come first: if the text is missing, indexOf gives -1 and the at() below
    // would be out of range.
    QVERIFY(watch.texts.contains(QStringLiteral("Refreshing please wait...")));
    QCOMPARE(watch.cursors.at(watch.texts.indexOf(QStringLiteral("Refreshing please wait..."))),
             static_cast<int>(Qt::BusyCursor));
    QCOMPARE(heading->text(), QStringLiteral("Current Player:"));
    // A null override cursor shows that the refresh took back what it set, so the application
    // isn't left with a busy pointer.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(Find<QLabel>(&window, "Label2")->text(), QStringLiteral("No Character Loaded"));
  }

  void DumpIsASnapshotUntilTheNextRefresh() {
    Record record = CountingRecord(20);
    RecordingNotices notices;
    DebugWindow window(
        record, [] { return QStringLiteral("Amy"); }, notices);
    window.Refresh();
    auto* dump = Find<QPlainTextEdit>(&window, "SGHDebug");
    // Image positions count from 1, so this changes the second byte, the one at characters 3 to 5
    // of the dump. The dump must keep its old text until the click on refresh, which must read the
    // caller's record afresh.
    record.image.SetByte(2, 0xAB);
    QVERIFY(dump->toPlainText().startsWith(QStringLiteral(" 00 01 02")));
    QTest::mouseClick(Find<QToolButton>(&window, "refresh"), Qt::LeftButton);
    QVERIFY(dump->toPlainText().startsWith(QStringLiteral(" 00 AB 02")));
    // What was typed into the dump is dropped by a refresh and never reaches the image.
    dump->setPlainText(QStringLiteral("typed"));
    window.Refresh();
    QVERIFY(dump->toPlainText().startsWith(QStringLiteral(" 00 AB 02")));
    QCOMPARE(record.image.GetByte(2), 0xAB);
  }

  void AddSelectionReplacesTheContainer() {
    const Record record = CountingRecord(20);
    RecordingNotices notices;
    DebugWindow window(
        record, [] { return QStringLiteral("Amy"); }, notices);
    window.Refresh();
    auto* dump = Find<QPlainTextEdit>(&window, "SGHDebug");
    auto* container = Find<QLineEdit>(&window, "Text2");
    container->setText(QStringLiteral("old text"));
    QTextCursor cursor = dump->textCursor();
    // Byte 0A has index 10 and starts at 3 * 10 = 30. Two bytes of three characters end at 36, so
    // the selection is " 0A 0B" with its leading space, and the container must keep that space.
    cursor.setPosition(30);  // the space before byte 0A
    cursor.setPosition(36, QTextCursor::KeepAnchor);
    dump->setTextCursor(cursor);
    QTest::mouseClick(Find<QToolButton>(&window, "SAdd"), Qt::LeftButton);
    QCOMPARE(container->text(), QStringLiteral(" 0A 0B"));

    // textCursor() returned a copy, so clearing its selection changes nothing on screen until it
    // is set back. An empty selection must then empty the container rather than leave the earlier
    // bytes there.
    cursor.clearSelection();
    dump->setTextCursor(cursor);
    QTest::mouseClick(Find<QToolButton>(&window, "SAdd"), Qt::LeftButton);
    QCOMPARE(container->text(), QString());
  }

  void FindByteNeedsALoadedCharacter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    // This text counts as having no character, just like a blank or empty name. Spaces around a
    // real name don't matter.
    QTest::newRow("no character") << QStringLiteral("No Character Loaded") << false;
    QTest::newRow("blank") << QStringLiteral("   ") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("padded name") << QStringLiteral(" Amy ") << true;
  }
  void FindByteNeedsALoadedCharacter() {
    QFETCH(QString, name);
    QFETCH(bool, opens);
    const Record record = CountingRecord(20);
    RecordingNotices notices;
    DebugWindow window(
        record, [name] { return name; }, notices);
    window.show();
    window.Refresh();
    QTest::mouseClick(Find<QToolButton>(&window, "fnd"), Qt::LeftButton);
    // The dialog is looked up only after the click, and a refusal must leave no such child at all,
    // not merely a hidden one. The lookup also relies on the click returning while the dialog is
    // still open.
    auto* dialog = window.findChild<FindByteDialog*>(QStringLiteral("DBugFind"));
    if (opens) {
      QVERIFY(dialog != nullptr);
      QVERIFY(dialog->isVisible());
      QCOMPARE(dialog->windowModality(), Qt::WindowModal);
      QVERIFY(notices.messages.empty());
    } else {
      QVERIFY(dialog == nullptr);
      QCOMPARE(notices.messages.size(), std::size_t{1});
      QCOMPARE(notices.messages[0].text, std::string("No Character Loaded!"));
      QCOMPARE(notices.messages[0].title, std::string("Error"));
    }
  }

  void LooksFinished() {
    const Record record = CountingRecord(600);
    RecordingNotices notices;
    DebugWindow window(
        record, [] { return QStringLiteral("Amy"); }, notices);
    window.show();
    window.Refresh();
    QCOMPARE(window.objectName(), QStringLiteral("DBug"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Kestrava Debuger"));
    QVERIFY(!window.isModal());
    // The ruler counts columns from 1 in decimal, at three characters a column like the dump, so
    // 16 stands over the last byte of a line.
    auto* ruler = Find<QPlainTextEdit>(&window, "Text1");
    QVERIFY(!ruler->isEnabled());
    QCOMPARE(ruler->toPlainText(),
             QStringLiteral(" 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16\n"));
    // QFontInfo reports the font really in use, not the one asked for. Columns line up only if
    // that one has a fixed pitch.
    QVERIFY(QFontInfo(Find<QPlainTextEdit>(&window, "SGHDebug")->font()).fixedPitch());
    QCOMPARE(Find<QToolButton>(&window, "SAdd")->toolTip(),
             QStringLiteral("Add Selection To Container"));
    testing::SaveShot(&window, QStringLiteral("DBug"));
  }
};

}  // namespace kestrava

QTEST_MAIN(kestrava::DebugWindowTest)
#include "DebugWindowTest.moc"
