#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"
#include "widgets/Art.h"
#include "widgets/QtText.h"
#include "windows/AppearanceDialog.h"

namespace kestrava {

using fixtures::RecordingNotices;

class AppearanceDialogTest : public QObject {
  Q_OBJECT

 private:
  // A session holding a Sorceress whose appearance bytes count 1, 2, ... 10.
  struct Counting {
    Counting() {
      fixtures::FixtureSpec spec;
      spec.char_class = 1;
      spec.appearance = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A};
      session.OpenBytes(fixtures::BuildFixture(spec));
    }
    RecordingNotices notices;
    CharacterSession session{notices};
    const Record& record = session.Current();
  };

  static QLineEdit* Box(QDialog* dialog, int i) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("ECMATxt(%1)").arg(i));
  }
  static QPushButton* Button(QDialog* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
  }
  static QStringList BoxTexts(QDialog* dialog) {
    QStringList texts;
    for (int i = 0; i < 10; ++i) texts << Box(dialog, i)->text();
    return texts;
  }
  // The ten bytes 39..48 in file order.
  static QStringList ImageBytes(const Record& record) {
    QStringList bytes;
    for (int pos = 39; pos <= 48; ++pos) bytes << FromUtf8(record.image.GetByteHex(pos));
    return bytes;
  }
  static AppearanceDialog* Open(CharacterSession& session, QWidget* owner) {
    auto* dialog = new AppearanceDialog(session, owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
  }

 private slots:
  void initTestCase() { testing::InitTestArt(); }

  void OpensOnTheBytesAndTheClassPicture() {
    Counting counting;
    QWidget owner;
    owner.show();
    AppearanceDialog* dialog = Open(counting.session, &owner);
    QCOMPARE(BoxTexts(dialog),
             QStringList({"01", "02", "03", "04", "05", "06", "07", "08", "09", "0A"}));
    QCOMPARE(dialog->objectName(), QStringLiteral("ECMA"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Character Menu Appearance  "));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    auto* picture = dialog->findChild<QLabel*>(QStringLiteral("Cpic"));
    QCOMPARE(picture->pixmap().toImage(),
             ClassPicture(CharacterClass::kSorceress, ClassPictureState::kNormal).toImage());
    auto* level = dialog->findChild<QLineEdit*>(QStringLiteral("ECMALVLTxt"));
    QVERIFY(!level->isEnabled());
    QCOMPARE(level->text(), QStringLiteral("99"));
    QCOMPARE(Box(dialog, 0)->maxLength(), 2);
    testing::SaveShot(dialog, QStringLiteral("ECMA"));
  }

  void PresetsThenOkWriteTheBlock_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("bytes");
    QTest::newRow("decapitated") << "Command1"
                                 << QStringList({"F1", "02", "03", "04", "05", "06", "07", "08",
                                                 "09", "0A"});
    QTest::newRow("invisible") << "Command2"
                               << QStringList(
                                      {"F1", "F1", "F1", "F1", "F1", "F1", "F1", "F1", "F1", "F1"});
    QTest::newRow("monk") << "Command3"
                          << QStringList(
                                 {"FF", "FF", "FF", "FF", "FF", "5F", "5F", "FF", "FF", "FF"});
    QTest::newRow("default") << "Command6"
                             << QStringList(
                                    {"FF", "FF", "FF", "FF", "FF", "FF", "FF", "FF", "FF", "FF"});
  }
  void PresetsThenOkWriteTheBlock() {
    QFETCH(QString, preset);
    QFETCH(QStringList, bytes);
    Counting counting;
    const Record& record = counting.record;
    const auto before = record.image.Bytes();
    RecordingNotices& notices = counting.notices;
    QWidget owner;
    owner.show();
    AppearanceDialog* dialog = Open(counting.session, &owner);
    QTest::mouseClick(Button(dialog, preset.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(BoxTexts(dialog), bytes);
    QCOMPARE(record.image.Bytes(), before);  // presets touch only the boxes
    QTest::mouseClick(Button(dialog, "Command4"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(ImageBytes(record), bytes);
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (i < 38 || i > 47) QCOMPARE(record.image.Bytes()[i], before[i]);
    }
    QVERIFY(notices.messages.empty());
  }

  void CancelEscapeAndClosingWriteNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close") << 2;
    QTest::newRow("Enter on Cancel") << 3;
  }
  void CancelEscapeAndClosingWriteNothing() {
    QFETCH(int, how);
    Counting counting;
    const Record& record = counting.record;
    const auto before = record.image.Bytes();
    QWidget owner;
    owner.show();
    AppearanceDialog* dialog = Open(counting.session, &owner);
    QTest::mouseClick(Button(dialog, "Command1"), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, "Command2"), Qt::LeftButton);
    Box(dialog, 4)->setText(QStringLiteral("AB"));
    if (how == 0) QTest::mouseClick(Button(dialog, "Command5"), Qt::LeftButton);
    if (how == 1) QTest::keyClick(Box(dialog, 4), Qt::Key_Escape);
    if (how == 2) dialog->close();
    if (how == 3) {
      // Enter presses the button that has the focus, not OK.
      Button(dialog, "Command5")->setFocus();
      QTest::keyClick(Button(dialog, "Command5"), Qt::Key_Return);
    }
    QVERIFY(!dialog->isVisible());
    QCOMPARE(record.image.Bytes(), before);
  }

  void TypedBoxesAreUpperCasedAndEmptyWritesZero() {
    Counting counting;
    const Record& record = counting.record;
    QWidget owner;
    owner.show();
    AppearanceDialog* dialog = Open(counting.session, &owner);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit* right_arm = Box(dialog, 3);
    right_arm->setFocus();
    QCoreApplication::processEvents();
    // The whole byte is selected on focus, so typing replaces it.
    QCOMPARE(right_arm->selectedText(), QStringLiteral("04"));
    QTest::keyClicks(right_arm, QStringLiteral("f1"));
    QCOMPARE(right_arm->text(), QStringLiteral("f1"));
    Box(dialog, 7)->clear();
    QTest::keyClick(right_arm, Qt::Key_Return);  // Enter presses OK
    QVERIFY(!dialog->isVisible());
    QCOMPARE(record.image.GetByteHex(42), std::string("F1"));
    QCOMPARE(record.image.GetByteHex(46), std::string("00"));

    // A new opening reads what was just written.
    AppearanceDialog* again = Open(counting.session, &owner);
    QCOMPARE(BoxTexts(again),
             QStringList({"01", "02", "03", "F1", "05", "06", "07", "00", "09", "0A"}));
    again->reject();
  }

  void TabSelectsTheWholeByte() {
    Counting counting;
    QWidget owner;
    owner.show();
    AppearanceDialog* dialog = Open(counting.session, &owner);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    Box(dialog, 0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Box(dialog, 0), Qt::Key_Tab);
    QCoreApplication::processEvents();
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(focused != nullptr);
    QVERIFY(focused != Box(dialog, 0));
    QVERIFY(!focused->text().isEmpty());
    QCOMPARE(focused->selectedText(), focused->text());
    dialog->reject();
  }

  void MalformedBoxIsRefusedAndTheDialogStays_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("one digit") << 4 << "F"
                               << "Left Arm: needs two hex digits (00 to FF).";
    QTest::newRow("not hex") << 8 << "G1"
                             << "Right Sholder: needs two hex digits (00 to FF).";
  }
  void MalformedBoxIsRefusedAndTheDialogStays() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Counting counting;
    const Record& record = counting.record;
    const auto before = record.image.Bytes();
    RecordingNotices& notices = counting.notices;
    QWidget owner;
    owner.show();
    AppearanceDialog* dialog = Open(counting.session, &owner);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::mouseClick(Button(dialog, "Command3"), Qt::LeftButton);  // other boxes are fine
    Box(dialog, box)->setText(text);
    QTest::mouseClick(Button(dialog, "Command4"), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QCOMPARE(record.image.Bytes(), before);
    QCOMPARE(notices.messages.size(), std::size_t{1});
    QCOMPARE(FromUtf8(notices.messages[0].text), message);
    QCOMPARE(QApplication::focusWidget(), Box(dialog, box));

    // Mended, the same OK writes.
    Box(dialog, box)->setText(QStringLiteral("0F"));
    QTest::mouseClick(Button(dialog, "Command4"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(record.image.GetByteHex(39 + box), std::string("0F"));
  }

  void CaptionsAndTips() {
    Counting counting;
    AppearanceDialog dialog(counting.session);
    const struct {
      const char* name;
      const char* caption;
      const char* tip;
    } kButtons[] = {{"Command1", "&Decapitated ", "Does not work if monk"},
                    {"Command2", "&Invisible", "Erases Graphic"},
                    {"Command3", "&Monk", "Displays a monk graphic"},
                    {"Command6", "D&efault", "Naked Character"},
                    {"Command4", "&OK", ""},
                    {"Command5", "&Cancel", ""}};
    for (const auto& b : kButtons) {
      QCOMPARE(Button(&dialog, b.name)->text(), QString::fromLatin1(b.caption));
      QCOMPARE(Button(&dialog, b.name)->toolTip(), QString::fromLatin1(b.tip));
    }
    QVERIFY(Button(&dialog, "Command4")->isDefault());
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"Head :", "Armor:", "Feet:", "Right Arm:", "Left Arm:", "Right Hand:",
                             "Left Hand:", "Shield Image:", "Right Sholder:", "Left Sholder:",
                             "Use Hex!", "Level:", "Effects", "Note!"}) {
      QVERIFY2(labels.contains(QString::fromLatin1(text)), text);
    }
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label13"))->text(),
             QStringLiteral("This only changes the appearance  of your character"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Cpic"))->toolTip(),
             QStringLiteral("Your Character"));
  }
};

}  // namespace kestrava

QTEST_MAIN(kestrava::AppearanceDialogTest)
#include "AppearanceDialogTest.moc"
