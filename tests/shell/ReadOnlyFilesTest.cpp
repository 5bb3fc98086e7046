#include <QListWidget>
#include <QTest>

#include "EditorHarness.h"
#include "LayoutCases.h"
#include "record/Status.h"

namespace kestrava::testing {

// Files Kestrava cannot edit: those of another layout are marked in the list and shown greyed,
// and nothing saves them.
class ReadOnlyFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void TheListMarksFilesOfAnotherLayout();
  void AFileOfAnotherLayoutIsShownButNeverSaved();
  void AFileNobodyMayWriteIsSavedOnlyWhenTheUserSaysSo();
};

void ReadOnlyFilesTest::TheListMarksFilesOfAnotherLayout() {
  EditorHarness editor;
  WriteBytes(editor.Folder() / "Amy.d2s", fixtures::CharacterOfVersion(71));
  WriteBytes(editor.Folder() / "Beth.d2s", fixtures::CharacterOfVersion(96));
  fixtures::WriteText(editor.Folder() / "Cleo.d2s", "not a character at all");
  editor.Window().Open();
  auto* list = editor.Find<QListWidget>(QStringLiteral("File1"));
  QCOMPARE(list->count(), 3);
  const QColor greyed = list->palette().color(QPalette::Disabled, QPalette::Text);
  QVERIFY(list->item(0)->toolTip().isEmpty());
  QVERIFY(list->item(0)->foreground().color() != greyed);
  QCOMPARE(list->item(1)->toolTip(),
           QStringLiteral("File version 96 (Diablo II 1.10-1.14): Kestrava can show this file but "
                          "not change it."));
  QCOMPARE(list->item(1)->foreground().color(), greyed);
  QCOMPARE(list->item(2)->toolTip(),
           QStringLiteral("Not a character file: Kestrava can show this file but not change it."));
  QCOMPARE(list->item(2)->foreground().color(), greyed);
}

void ReadOnlyFilesTest::AFileOfAnotherLayoutIsShownButNeverSaved() {
  EditorHarness editor;
  editor.Show();
  const std::vector<std::uint8_t> bytes = fixtures::CharacterOfVersion(96);
  WriteBytes(editor.Folder() / "Amy.d2s", bytes);
  editor.Window().Open();
  editor.LoadByDoubleClick(QStringLiteral("Amy.d2s"));
  const std::string statement =
      "Amy.d2s was saved by Diablo II 1.10-1.14 (file version 96). Kestrava edits only files of "
      "patches 1.00-1.06 (version 71); nothing can be changed in this file.";
  QCOMPARE(editor.Presenter().MessageTexts(), std::vector<std::string>{statement});
  QVERIFY(editor.Window().windowTitle().endsWith(QStringLiteral(" (read-only)")));
  for (const char* page : {"IH(0)", "IH(1)", "IH(2)", "IH(3)"}) {
    QVERIFY(!editor.Find<QWidget>(QString::fromLatin1(page))->isEnabled());
  }

  editor.Presenter().Clear();
  QVERIFY(!editor.Window().Save());
  QCOMPARE(editor.Presenter().MessageTexts(), std::vector<std::string>{statement});
  QCOMPARE(editor.StatusText(), QStringLiteral("Not saved"));
  QCOMPARE(ReadBytes(editor.Folder() / "Amy.d2s"), bytes);
  QVERIFY(!std::filesystem::exists(editor.Folder() / "Amy.old1"));

  // A character of the editable layout loaded next can be edited again.
  WriteBytes(editor.Folder() / "Beth.d2s", fixtures::CharacterOfVersion(71));
  editor.Window().Open();
  editor.LoadByDoubleClick(QStringLiteral("Beth.d2s"));
  QVERIFY(editor.Find<QWidget>(QStringLiteral("IH(1)"))->isEnabled());
  QVERIFY(!editor.Window().windowTitle().contains(QStringLiteral("read-only")));
}

void ReadOnlyFilesTest::AFileNobodyMayWriteIsSavedOnlyWhenTheUserSaysSo() {
  namespace fs = std::filesystem;
  EditorHarness editor;
  editor.Show();
  editor.WriteAndLoad("Amy.d2s", {});
  const fs::path file = editor.Folder() / "Amy.d2s";
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(file, write, fs::perm_options::remove);
  QVERIFY(editor.Window().Session().SetStatusFlag(StatusFlag::kHardcore, true).Accepted());
  const std::vector<std::uint8_t> edited = editor.Window().Session().Image().Bytes();

  editor.Presenter().confirm_answers = {false};
  QVERIFY(!editor.Window().Save());
  QCOMPARE(editor.Presenter().questions.size(), std::size_t{1});
  QCOMPARE(editor.Presenter().questions[0].text,
           std::string("Amy.d2s is read-only. Save it anyway?"));
  QCOMPARE(editor.StatusText(), QStringLiteral("Not saved"));
  QCOMPARE(ReadBytes(file), fixtures::BuildFixture({}));
  QVERIFY(editor.Window().Session().IsModified());

  editor.Presenter().confirm_answers = {true};
  QVERIFY(editor.Window().Save());
  QCOMPARE(ReadBytes(file), edited);
  QCOMPARE(ReadBytes(editor.Folder() / "Amy.old1"), fixtures::BuildFixture({}));
  QCOMPARE(fs::status(file).permissions() & write, fs::perms::none);
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace kestrava::testing

QTEST_MAIN(kestrava::testing::ReadOnlyFilesTest)
#include "ReadOnlyFilesTest.moc"
