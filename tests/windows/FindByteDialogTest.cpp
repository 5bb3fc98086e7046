/*
 * Types locations into the Find Byte dialog and checks which byte becomes selected in the debug
 * window's dump, or which message is given and where the focus goes. Fixture builds the chain anew
 * for each case: a 600-byte record, a refreshed DebugWindow over it and the dialog opened through
 * the window's own button. Results are read from the dump's text cursor and from the recorded
 * notices. Byte numbers in the expectations count from 1, whatever numbering the dialog is set to.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include "UiTestSupport.h"
#include "image/SaveImage.h"
#include "widgets/QtText.h"
#include "windows/DebugWindow.h"
#include "windows/FindByteDialog.h"

namespace kestrava {

using fixtures::RecordingNotices;

class FindByteDialogTest : public QObject {
  Q_OBJECT

 private:
  // 600 bytes where neighbours and bytes a line apart all differ, so a selection one byte or
  // one line off shows other digits.
  static Record SixHundredBytes() {
    std::vector<std::uint8_t> bytes(600);
    // Neighbours differ by 37 and bytes a line apart by 16 * 37 = 592, which is 80 modulo 256.
    // Byte 1 is 05, byte 16 is 30, byte 17 is 55 and byte 18 is 7A.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 5);
    Record record;
    record.image.Assign(std::move(bytes));
    return record;
  }

  // The debug window with the Find Byte dialog open over it.
  struct Fixture {
    // Order matters: members are built from top to bottom and the window takes record and notices,
    // so both must stand above it. They are also destroyed after it.
    Record record = SixHundredBytes();
    RecordingNotices notices;
    DebugWindow window{record, [] { return QStringLiteral("Amy"); }, notices};
    FindByteDialog* dialog = nullptr;
    QPlainTextEdit* dump = nullptr;

    Fixture() {
      window.show();
      // The refresh fills the dump before the dialog opens, so there is text in which a found byte
      // can be selected.
      window.Refresh();
      dump = window.findChild<QPlainTextEdit*>(QStringLiteral("SGHDebug"));
      QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("fnd")), Qt::LeftButton);
      dialog = window.findChild<FindByteDialog*>(QStringLiteral("DBugFind"));
    }
    template <typename T>
    T* Control(const char* name) const {
      return dialog->findChild<T*>(QString::fromLatin1(name));
    }
  };

 private slots:
  void initTestCase() { testing::InitTestArt(); }

  void SelectsTheByteOrRefuses_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<bool>("first_is_zero");
    // Expected byte counted from 1, also in rows numbered from 0. The message and focus_entry
    // columns are checked only when this is 0.
    QTest::addColumn<int>("byte");  // 0: refused
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("focus_entry");
    const QString invalid = QStringLiteral("Not a valid byte possition.");
    const QString greater = QStringLiteral("Value greater than file");
    QTest::newRow("1") << "1" << false << false << 1 << QString() << false;
    QTest::newRow("16, end of first line") << "16" << false << false << 16 << QString() << false;
    QTest::newRow("17, second line") << "17" << false << false << 17 << QString() << false;
    QTest::newRow("hex 10") << "10" << true << false << 16 << QString() << false;
    // With numbering from 0 the entry is one less than the byte: 0 finds byte 1 and 599 finds byte
    // 600, while 600 would be byte 601 and is past the end. Without it, 0 is invalid.
    QTest::newRow("0 numbered from 0") << "0" << false << true << 1 << QString() << false;
    // Hex digits in integer mode get a message of their own, and the focus stays on the find
    // button instead of returning to the entry.
    QTest::newRow("1a as integer")
        << "1a" << false << false << 0 << QStringLiteral("Please Select Hex Location") << false;
    QTest::newRow("1a as hex") << "1a" << true << false << 26 << QString() << false;
    QTest::newRow("600") << "600" << false << false << 600 << QString() << false;
    QTest::newRow("601") << "601" << false << false << 0 << greater << true;
    QTest::newRow("599 numbered from 0") << "599" << false << true << 600 << QString() << false;
    QTest::newRow("600 numbered from 0") << "600" << false << true << 0 << greater << true;
    QTest::newRow("12-4") << "12-4" << false << false << 0 << invalid << true;
    QTest::newRow("1.5") << "1.5" << false << false << 0 << invalid << true;
    QTest::newRow("empty") << "" << false << false << 0 << invalid << true;
    QTest::newRow("0") << "0" << false << false << 0 << invalid << true;
    // Hex 8000 is 32768, which as a signed 16-bit number is -32768. It must therefore be refused
    // as invalid, not as greater than the file.
    QTest::newRow("hex 8000 reads negative") << "8000" << true << false << 0 << invalid << true;
    // 40000 lies above 32767, the largest signed 16-bit number, and gets the invalid message
    // although it is also greater than the file.
    QTest::newRow("too wide") << "40000" << false << false << 0 << invalid << true;
  }
  void SelectsTheByteOrRefuses() {
    QFETCH(QString, entry);
    QFETCH(bool, hex);
    QFETCH(bool, first_is_zero);
    QFETCH(int, byte);
    QFETCH(QString, message);
    QFETCH(bool, focus_entry);
    Fixture f;
    // Control() searches through the dialog pointer, so a dialog that didn't open has to stop the
    // test here.
    QVERIFY(f.dialog != nullptr);
    QApplication::setActiveWindow(f.dialog);
    // focusWidget() names a widget only while one of the application's windows is active, so the
    // focus check at the end depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(f.dialog));
    auto* text = f.Control<QLineEdit>("Text1");
    auto* find = f.Control<QPushButton>("Command1");
    QTest::keyClicks(text, entry);
    if (hex) QTest::mouseClick(f.Control<QRadioButton>("Option2"), Qt::LeftButton);
    if (first_is_zero) QTest::mouseClick(f.Control<QCheckBox>("Check1"), Qt::LeftButton);
    // Not every platform gives a button the focus when it is clicked. Setting it here fixes the
    // starting point: the focus is on the button unless the dialog moves it to the entry.
    find->setFocus();
    QTest::mouseClick(find, Qt::LeftButton);

    if (byte > 0) {
      QVERIFY(f.notices.messages.empty());
      QVERIFY(!f.dialog->isVisible());
      const QTextCursor cursor = f.dump->textCursor();
      QCOMPARE(cursor.selectedText(), FromUtf8(f.record.image.GetByteHex(byte)));
      // The two digits stand on the byte's line at its column.
      QCOMPARE(cursor.block().blockNumber(), (byte - 1) / 16);
      QCOMPARE(cursor.selectionStart() - cursor.block().position(), 3 * ((byte - 1) % 16) + 1);
    } else {
      QCOMPARE(f.notices.messages.size(), std::size_t{1});
      QCOMPARE(FromUtf8(f.notices.messages[0].text), message);
      QCOMPARE(f.notices.messages[0].title, std::string("error"));
      QVERIFY(f.dialog->isVisible());
      QVERIFY(!f.dump->textCursor().hasSelection());
      // The cast gives both branches a common type; pointers to QLineEdit and QPushButton have
      // none of their own.
      QCOMPARE(QApplication::focusWidget(), focus_entry ? static_cast<QWidget*>(text) : find);
    }
  }

  void EnterFindsAndEscapeCancels() {
    {
      // Each way of closing gets a Fixture of its own, because the dialog is hidden afterwards and
      // a selection would stay in the dump.
      Fixture f;
      auto* text = f.Control<QLineEdit>("Text1");
      QTest::keyClicks(text, QStringLiteral("3"));
      // The key goes to the entry, not to a button, so this relies on Command1 being the dialog's
      // default button.
      QTest::keyClick(text, Qt::Key_Return);
      QVERIFY(!f.dialog->isVisible());
      QCOMPARE(f.dump->textCursor().selectedText(), FromUtf8(f.record.image.GetByteHex(3)));
    }
    {
      Fixture f;
      auto* text = f.Control<QLineEdit>("Text1");
      QTest::keyClicks(text, QStringLiteral("3"));
      QTest::keyClick(text, Qt::Key_Escape);
      QVERIFY(!f.dialog->isVisible());
      // The entry holds a valid location, so an empty selection shows that closing this way
      // dropped it.
      QVERIFY(!f.dump->textCursor().hasSelection());
    }
    {
      Fixture f;
      QTest::keyClicks(f.Control<QLineEdit>("Text1"), QStringLiteral("3"));
      QTest::mouseClick(f.Control<QPushButton>("Command2"), Qt::LeftButton);
      QVERIFY(!f.dialog->isVisible());
      QVERIFY(!f.dump->textCursor().hasSelection());
      QVERIFY(f.notices.messages.empty());
    }
  }

  void OpensWithItsDefaults() {
    Fixture f;
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Find Byte"));
    QVERIFY(f.Control<QLineEdit>("Text1")->text().isEmpty());
    // The table test relies on this state and on the unchecked box below: it clicks Option2 or
    // Check1 only for rows that need them.
    QVERIFY(f.Control<QRadioButton>("Option1")->isChecked());
    // text() returns the ampersand too; it marks the letter that works as the Alt shortcut.
    QCOMPARE(f.Control<QRadioButton>("Option1")->text(), QStringLiteral("&Integer Location"));
    QCOMPARE(f.Control<QRadioButton>("Option2")->text(), QStringLiteral("&Hex Location"));
    auto* numbering = f.Control<QCheckBox>("Check1");
    QVERIFY(!numbering->isChecked());
    QCOMPARE(numbering->text(), QStringLiteral("B&yte 1 = Byte 0"));
    QCOMPARE(numbering->toolTip(), QStringLiteral("Makes Byte Number One Numbered As 0"));
    QVERIFY(f.Control<QPushButton>("Command1")->isDefault());
    QCOMPARE(f.Control<QPushButton>("Command2")->text(), QStringLiteral("Can&cle"));
    testing::SaveShot(f.dialog, QStringLiteral("DBugFind"));
  }
};

}  // namespace kestrava

QTEST_MAIN(kestrava::FindByteDialogTest)
#include "FindByteDialogTest.moc"
