// Undo and redo from the keyboard: each kind of edit taken back to the exact earlier bytes and done
// again to the exact edited ones, the pages shown anew, and a box's own typing undone first.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <functional>

#include "EditorHarness.h"
#include "image/Dump.h"
#include "session/EditHistory.h"
#include "widgets/ClassPictureLabel.h"
#include "widgets/QtText.h"

namespace kestrava::testing {
namespace {

// A character with one optional field stored (New Stats) and one not (New Skills).
fixtures::FixtureSpec Start() {
  fixtures::FixtureSpec spec;
  spec.new_stats = 4;
  spec.status = 0x61;
  return spec;
}

template <typename T>
T* Find(EditorHarness& editor, const QString& name) {
  T* widget = editor.Find<T>(name);
  if (widget == nullptr) qFatal("no control %s", qPrintable(name));
  return widget;
}

void ShowTab(EditorHarness& editor, int index) {
  Find<QTabBar>(editor, QStringLiteral("TabStrip1"))->setCurrentIndex(index);
  QCoreApplication::processEvents();
}

// The focus moves on to the tab strip, which commits the control that had it.
void Leave(EditorHarness& editor) {
  Find<QTabBar>(editor, QStringLiteral("TabStrip1"))->setFocus(Qt::TabFocusReason);
  QTest::qWait(0);
}

void TypeAndLeave(EditorHarness& editor, const QString& box, const QString& text) {
  TypeInto(Find<QLineEdit>(editor, box), text);
  Leave(editor);
}

// A click on the box or round button itself, not on its caption.
void ClickOption(EditorHarness& editor, const QString& name) {
  auto* option = Find<QAbstractButton>(editor, name);
  QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(8, option->height() / 2));
}

// A key as a person presses it: to whichever control of the editor has the focus.
void PressKey(EditorHarness& editor, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || target->window() != &editor.Window()) target = &editor.Window();
  QTest::keyClick(target, key, modifiers);
}

void Undo(EditorHarness& editor) { PressKey(editor, Qt::Key_Z, Qt::ControlModifier); }

QString BoxText(EditorHarness& editor, const QString& name) {
  return Find<QLineEdit>(editor, name)->text();
}

QString Ticked(EditorHarness& editor, const QString& name) {
  return Find<QAbstractButton>(editor, name)->isChecked() ? QStringLiteral("ticked")
                                                          : QStringLiteral("clear");
}

// One kind of edit: how a person makes it, the name the status line gives it, and what the
// control that made it shows (so that a page left stale after an undo is seen).
struct EditKind {
  const char* row;
  std::string step;
  std::function<void(EditorHarness&)> make;
  std::function<QString(EditorHarness&)> shown;
};

const std::vector<EditKind>& EditKinds() {
  static const std::vector<EditKind> kinds = {
      {"attribute", "Strength",
       [](EditorHarness& e) {
         ShowTab(e, 1);
         TypeAndLeave(e, QStringLiteral("txtSTR"), QStringLiteral("77"));
       },
       [](EditorHarness& e) { return BoxText(e, QStringLiteral("txtSTR")); }},
      {"optional field added", "New Skills",
       [](EditorHarness& e) {
         ShowTab(e, 1);
         TypeAndLeave(e, QStringLiteral("txtSK"), QStringLiteral("5"));
       },
       [](EditorHarness& e) { return BoxText(e, QStringLiteral("txtSK")); }},
      {"plus beside a points box", "New Stats",
       [](EditorHarness& e) {
         ShowTab(e, 1);
         QTest::mousePress(Find<QLabel>(e, QStringLiteral("Picture15")), Qt::LeftButton);
       },
       [](EditorHarness& e) { return BoxText(e, QStringLiteral("txtST")); }},
      {"optional field dropped", "New Stats",
       [](EditorHarness& e) {
         ShowTab(e, 1);
         TypeAndLeave(e, QStringLiteral("txtST"), QString());
       },
       [](EditorHarness& e) { return BoxText(e, QStringLiteral("txtST")); }},
      {"skill", "Jab",
       [](EditorHarness& e) {
         ShowTab(e, 2);
         TypeAndLeave(e, QStringLiteral("TxtSkill1(0)"), QStringLiteral("7"));
       },
       [](EditorHarness& e) { return BoxText(e, QStringLiteral("TxtSkill1(0)")); }},
      {"max all skills", "Max All Skills",
       [](EditorHarness& e) {
         ShowTab(e, 2);
         QTest::mouseClick(Find<QPushButton>(e, QStringLiteral("Command2")), Qt::LeftButton);
       },
       [](EditorHarness& e) { return BoxText(e, QStringLiteral("TxtSkill3(9)")); }},
      {"class", "Class",
       [](EditorHarness& e) {
         ShowTab(e, 0);
         QTest::mouseDClick(Find<ClassPictureLabel>(e, QStringLiteral("Chacterz(1)")),
                            Qt::LeftButton);
       },
       [](EditorHarness& e) {
         // The Skills page names its trees after the class.
         return Find<QLabel>(e, QStringLiteral("charactertype"))->text() +
                Find<QLabel>(e, QStringLiteral("LblSkill1(0)"))->text();
       }},
      {"difficulty", "Difficulty",
       [](EditorHarness& e) {
         ShowTab(e, 0);
         ClickOption(e, QStringLiteral("OpDiff(2)"));
       },
       [](EditorHarness& e) { return Ticked(e, QStringLiteral("OpDiff(2)")); }},
      {"waypoints of a difficulty", "Normal Waypoints",
       [](EditorHarness& e) {
         ShowTab(e, 3);
         QTest::mouseClick(Find<QPushButton>(e, QStringLiteral("CWDiff")), Qt::LeftButton);
       },
       [](EditorHarness& e) { return Ticked(e, QStringLiteral("A1Way(5)")); }},
      {"one waypoint", "Normal Waypoints",
       [](EditorHarness& e) {
         ShowTab(e, 3);
         ClickOption(e, QStringLiteral("A1Way(3)"));
         Leave(e);
       },
       [](EditorHarness& e) { return Ticked(e, QStringLiteral("A1Way(3)")); }},
      {"quest status box", "The Forgotten Tower",
       [](EditorHarness& e) {
         ShowTab(e, 4);
         QTest::mouseClick(Find<QLabel>(e, QStringLiteral("QC(3)")), Qt::LeftButton);
         ClickOption(e, QStringLiteral("Check7"));
       },
       [](EditorHarness& e) { return Ticked(e, QStringLiteral("Check7")); }},
      {"complete an act", "Complete Act 1",
       [](EditorHarness& e) {
         ShowTab(e, 4);
         QTest::mouseClick(Find<QPushButton>(e, QStringLiteral("CAct")), Qt::LeftButton);
       },
       [](EditorHarness& e) {
         return Ticked(e, QStringLiteral("AE(1)")) + Ticked(e, QStringLiteral("Check11"));
       }},
      {"open every act", "Enable All Acts",
       [](EditorHarness& e) {
         ShowTab(e, 4);
         QTest::mouseDClick(Find<QLabel>(e, QStringLiteral("Label20")), Qt::LeftButton);
       },
       [](EditorHarness& e) { return Ticked(e, QStringLiteral("AE(3)")); }},
      {"appearance dialog", "Menu Appearance",
       [](EditorHarness& e) {
         ShowTab(e, 0);
         QTest::mouseClick(Find<QPushButton>(e, QStringLiteral("Command1")), Qt::LeftButton);
         auto* dialog = Find<QDialog>(e, QStringLiteral("ECMA"));
         QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                           Qt::LeftButton);
         QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command4")),
                           Qt::LeftButton);
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         e.Window().windowHandle()->requestActivate();
         if (!QTest::qWaitForWindowActive(&e.Window())) qWarning("the editor did not come back");
       },
       // The dialog is gone; the image's bytes are all there is to see.
       [](EditorHarness&) { return QString(); }},
      {"name", "Name",
       [](EditorHarness& e) {
         ShowTab(e, 0);
         TypeAndLeave(e, QStringLiteral("CHRName"), QStringLiteral("Beth"));
       },
       [](EditorHarness& e) { return BoxText(e, QStringLiteral("CHRName")); }},
      {"hardcore", "Hardcore",
       [](EditorHarness& e) {
         ShowTab(e, 0);
         ClickOption(e, QStringLiteral("Check1"));
       },
       [](EditorHarness& e) { return Ticked(e, QStringLiteral("Check1")); }},
      {"alive", "Alive",
       [](EditorHarness& e) {
         ShowTab(e, 0);
         ClickOption(e, QStringLiteral("Check2"));
       },
       [](EditorHarness& e) { return Ticked(e, QStringLiteral("Check2")); }},
  };
  return kinds;
}

// Loads Amy and commits a strength of 77; gives the bytes as loaded.
std::vector<std::uint8_t> LoadAndCommitStrength(EditorHarness& editor) {
  editor.Show();
  editor.WriteAndLoad("Amy.d2s", Start());
  std::vector<std::uint8_t> loaded = editor.Window().Session().Image().Bytes();
  ShowTab(editor, 1);
  TypeAndLeave(editor, QStringLiteral("txtSTR"), QStringLiteral("77"));
  return loaded;
}

QString Caption(const char* suffix) { return QStringLiteral("Kestrava v1.0 - Amy") + suffix; }

}  // namespace

class UndoRedoTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitTestArt(); }

  void EveryKindOfEditIsOneStep_data() {
    QTest::addColumn<int>("kind");
    for (std::size_t i = 0; i < EditKinds().size(); ++i) {
      QTest::newRow(EditKinds()[i].row) << static_cast<int>(i);
    }
  }

  void EveryKindOfEditIsOneStep() {
    QFETCH(int, kind);
    const EditKind& edit = EditKinds()[static_cast<std::size_t>(kind)];
    EditorHarness editor;
    editor.Show();
    editor.WriteAndLoad("Amy.d2s", Start());
    const CharacterSession& session = editor.Window().Session();
    const Record loaded = session.Current();
    const QString shown_loaded = edit.shown(editor);

    edit.make(editor);
    const Record edited = session.Current();
    const QString shown_edited = edit.shown(editor);
    QVERIFY(edited.image.Bytes() != loaded.image.Bytes());
    QCOMPARE(editor.Window().windowTitle(), Caption(" *"));

    Undo(editor);
    QVERIFY(SameState(session.Current(), loaded));
    QCOMPARE(editor.StatusText(), FromUtf8("Undo: " + edit.step));
    QCOMPARE(edit.shown(editor), shown_loaded);
    QCOMPARE(editor.Window().windowTitle(), Caption(""));

    PressKey(editor, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(SameState(session.Current(), edited));
    QCOMPARE(editor.StatusText(), FromUtf8("Redo: " + edit.step));
    QCOMPARE(edit.shown(editor), shown_edited);
    QCOMPARE(editor.Window().windowTitle(), Caption(" *"));

    // Ctrl+Shift+Z redoes too; the file itself was never touched.
    Undo(editor);
    PressKey(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(SameState(session.Current(), edited));
    QCOMPARE(ReadBytes(editor.Folder().path() / "Amy.d2s"), loaded.image.Bytes());
    QVERIFY(editor.Presenter().messages.empty());
  }

  // Typing still in a box is undone by the box first, as in any text box; then the last commit.
  void TypingInABoxIsUndoneFirst() {
    EditorHarness editor;
    const std::vector<std::uint8_t> loaded = LoadAndCommitStrength(editor);
    const std::vector<std::uint8_t> strength = editor.Window().Session().Image().Bytes();
    auto* vitality = Find<QLineEdit>(editor, QStringLiteral("txtVIT"));
    TypeInto(vitality, QStringLiteral("88"));
    editor.Presenter().statuses.clear();

    for (int press = 0; press < 10 && vitality->isUndoAvailable(); ++press) Undo(editor);
    QCOMPARE(vitality->text(), QStringLiteral("25"));
    QVERIFY(vitality->hasFocus());
    QCOMPARE(editor.Window().Session().Image().Bytes(), strength);
    QVERIFY(editor.Presenter().statuses.empty());

    // With the box's own typing taken back, the next Ctrl+Z takes back the strength.
    Undo(editor);
    QCOMPARE(editor.Window().Session().Image().Bytes(), loaded);
    QCOMPARE(editor.StatusText(), QStringLiteral("Undo: Strength"));
    QCOMPARE(BoxText(editor, QStringLiteral("txtSTR")), QStringLiteral("30"));
    // Nothing is left waiting in the box: leaving it writes nothing.
    Leave(editor);
    QCOMPARE(editor.Window().Session().Image().Bytes(), loaded);
    QVERIFY(!editor.Window().Session().IsModified());
  }

  // The history starts at the loaded file, survives a save and is forgotten by the next load.
  void HistoryReachesBackToTheLoadedFileOnly() {
    EditorHarness editor;
    editor.Show();
    editor.WriteAndLoad("Amy.d2s", Start());
    const std::vector<std::uint8_t> loaded = editor.Window().Session().Image().Bytes();
    Undo(editor);
    QCOMPARE(editor.StatusText(), QStringLiteral("Nothing to undo"));

    ShowTab(editor, 1);
    TypeAndLeave(editor, QStringLiteral("txtSTR"), QStringLiteral("77"));
    QVERIFY(editor.Window().Save());
    QCOMPARE(editor.Window().windowTitle(), Caption(""));
    Undo(editor);
    QCOMPARE(editor.Window().Session().Image().Bytes(), loaded);
    QCOMPARE(editor.Window().windowTitle(), Caption(" *"));
    Undo(editor);
    QCOMPARE(editor.StatusText(), QStringLiteral("Nothing to undo"));
    QCOMPARE(editor.Window().Session().Image().Bytes(), loaded);
    PressKey(editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.Window().windowTitle(), Caption(""));
    PressKey(editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.StatusText(), QStringLiteral("Nothing to redo"));

    editor.Window().Revert();
    Undo(editor);
    QCOMPARE(editor.StatusText(), QStringLiteral("Nothing to undo"));
    QVERIFY(editor.Presenter().questions.empty());
  }

  // A save under a new name keeps the whole history, the rename included: each undo goes back
  // one step to a state the character had, the caption naming the file it now has.
  void ARenameAndASaveKeepTheHistory() {
    EditorHarness editor;
    const std::vector<std::uint8_t> loaded = LoadAndCommitStrength(editor);
    ShowTab(editor, 0);
    TypeInto(Find<QLineEdit>(editor, QStringLiteral("CHRName")), QStringLiteral("Beth"));
    PressKey(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(editor.StatusText(), QStringLiteral("Beth saved..."));
    const std::vector<std::uint8_t> saved = editor.Window().Session().Image().Bytes();
    const QString beth = QStringLiteral("Kestrava v1.0 - Beth");

    Undo(editor);
    QCOMPARE(editor.StatusText(), QStringLiteral("Undo: Name"));
    QCOMPARE(BoxText(editor, QStringLiteral("CHRName")), QStringLiteral("Amy"));
    QCOMPARE(editor.Window().windowTitle(), beth + QStringLiteral(" *"));
    Undo(editor);
    QCOMPARE(editor.StatusText(), QStringLiteral("Undo: Strength"));
    QCOMPARE(editor.Window().Session().Image().Bytes(), loaded);
    PressKey(editor, Qt::Key_Y, Qt::ControlModifier);
    PressKey(editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor.StatusText(), QStringLiteral("Redo: Name"));
    QCOMPARE(editor.Window().Session().Image().Bytes(), saved);
    QCOMPARE(BoxText(editor, QStringLiteral("CHRName")), QStringLiteral("Beth"));
    QCOMPARE(editor.Window().windowTitle(), beth);
  }

  // An undo shows in the debug window at once, as in every page.
  // An edit made from elsewhere fills the pages out of sight at once, while the page in sight keeps
  // the typing of its box.
  void AnEditFillsThePagesOutOfSightOnly() {
    EditorHarness editor;
    editor.Show();
    editor.WriteAndLoad("Amy.d2s", Start());
    ShowTab(editor, 1);
    auto* strength = Find<QLineEdit>(editor, QStringLiteral("txtSTR"));
    strength->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(strength, QStringLiteral("9"));
    const QString typed = strength->text();
    QVERIFY(editor.Window().Session().ChangeClass(CharacterClass::kSorceress).Accepted());
    QCOMPARE(strength->text(), typed);
    QCOMPARE(Find<QLabel>(editor, QStringLiteral("charactertype"))->text(),
             QStringLiteral("Sorceress"));
  }

  // The debug window, while it is open, shows the image after every change: an edit, an undo, a
  // restored backup and a save under a new name.
  void TheDebugWindowFollowsEveryChange() {
    EditorHarness editor(true);
    editor.Show();
    editor.WriteAndLoad("Amy.d2s", Start());
    ShowTab(editor, 1);
    QTest::mouseClick(Find<QWidget>(editor, QStringLiteral("DBugLoad")), Qt::LeftButton);
    auto* dump = Find<QPlainTextEdit>(editor, QStringLiteral("SGHDebug"));
    const auto shows_the_image = [&editor, dump] {
      QString expected = QString::fromLatin1(DumpText(editor.Window().Session().Image()));
      expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      return dump->toPlainText() == expected;
    };
    const QString loaded = dump->toPlainText();
    TypeAndLeave(editor, QStringLiteral("txtSTR"), QStringLiteral("77"));
    QVERIFY(dump->toPlainText() != loaded);
    QVERIFY(shows_the_image());

    QTest::keyClick(Find<QLineEdit>(editor, QStringLiteral("txtSTR")), Qt::Key_Z,
                    Qt::ControlModifier);
    QCOMPARE(editor.Window().Session().Image().Bytes(), fixtures::BuildFixture(Start()));
    QCOMPARE(dump->toPlainText(), loaded);

    fixtures::FixtureSpec other = Start();
    other.strength = 123;
    QVERIFY(editor.Window().Session().RestoreBytes(fixtures::BuildFixture(other)).Accepted());
    QVERIFY(dump->toPlainText() != loaded);
    QVERIFY(shows_the_image());

    QVERIFY(editor.Window().Session().Rename("Cleo").Accepted());
    QVERIFY(editor.Window().Save());
    QCOMPARE(Find<QLabel>(editor, QStringLiteral("Label2"))->text(), QStringLiteral("Cleo"));
    QVERIFY(shows_the_image());

    // Closed, it is not refreshed, and it shows the image again as it is opened.
    Find<QWidget>(editor, QStringLiteral("DBug"))->close();
    const QString closed = dump->toPlainText();
    QVERIFY(editor.Window().Session().CommitAttribute(Attribute::kStrength, "66").Accepted());
    QCOMPARE(dump->toPlainText(), closed);
    QTest::mouseClick(Find<QWidget>(editor, QStringLiteral("DBugLoad")), Qt::LeftButton);
    QVERIFY(dump->toPlainText() != closed);
    QVERIFY(shows_the_image());
  }
};

}  // namespace kestrava::testing

QTEST_MAIN(kestrava::testing::UndoRedoTest)
#include "UndoRedoTest.moc"
