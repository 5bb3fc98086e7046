#include <QLabel>
#include <QTest>

#include "EditorHarness.h"
#include "shell/Toolbar.h"

namespace kestrava::testing {

class ToolbarTest : public QObject {
  Q_OBJECT

 private slots:
  void ButtonsCarryTheirTipsAndCaptions();
  void LooksFollowTheMouse();
  void MovingOverTheStripResetsOnlyWhileEnabled();
};

namespace {

using Look = ToolbarButton::Look;

std::vector<Look> Looks(EditorHarness& editor) {
  std::vector<Look> looks;
  for (int i = 0; i < Toolbar::kButtonCount; ++i) {
    looks.push_back(editor.Find<ToolbarButton>(QStringLiteral("tbi(%1)").arg(i))->CurrentLook());
  }
  return looks;
}

ToolbarButton* Button(EditorHarness& editor, int index) {
  return editor.Find<ToolbarButton>(QStringLiteral("tbi(%1)").arg(index));
}

}  // namespace

void ToolbarTest::ButtonsCarryTheirTipsAndCaptions() {
  EditorHarness editor;
  const QStringList tips = {QStringLiteral("Make a New Character"),
                            QStringLiteral("Open a Character"),
                            QStringLiteral("Revert Character"),
                            QStringLiteral("Save Character"),
                            QStringLiteral("Options"),
                            QStringLiteral("Help")};
  const QStringList captions = {QStringLiteral("&new"),     QStringLiteral("&open"),
                                QStringLiteral("re&vert"),  QStringLiteral("&save"),
                                QStringLiteral("o&ptions"), QStringLiteral("&help")};
  for (int i = 0; i < Toolbar::kButtonCount; ++i) {
    QCOMPARE(Button(editor, i)->toolTip(), tips[i]);
    QCOMPARE(editor.Find<QLabel>(QStringLiteral("Label%1").arg(52 + i))->text(), captions[i]);
    QCOMPARE(Button(editor, i)->focusPolicy(), Qt::NoFocus);
  }
  auto* name = editor.Find<QLabel>(QStringLiteral("cname"));
  QCOMPARE(name->toolTip(), QStringLiteral("Character Name"));
  QVERIFY(!name->isEnabled());
}

void ToolbarTest::LooksFollowTheMouse() {
  EditorHarness editor;
  editor.Show();
  editor.WriteAndLoad("Amy.d2s", {});
  const auto image = editor.Window().Session().Current().image.Bytes();
  QTest::mouseMove(Button(editor, Toolbar::kRevert));
  QTRY_COMPARE(Looks(editor), (std::vector{Look::kNormal, Look::kNormal, Look::kHover,
                                           Look::kNormal, Look::kNormal, Look::kNormal}));
  QTest::mousePress(Button(editor, Toolbar::kNew), Qt::LeftButton);
  QCOMPARE(Looks(editor)[Toolbar::kNew], Look::kPressed);
  // Releasing clicks: every button returns to normal and "new" does nothing else.
  QTest::mouseRelease(Button(editor, Toolbar::kNew), Qt::LeftButton);
  QCOMPARE(Looks(editor), std::vector<Look>(Toolbar::kButtonCount, Look::kNormal));
  QCOMPARE(editor.Window().Session().Current().image.Bytes(), image);
  QVERIFY(editor.Presenter().messages.empty());
}

void ToolbarTest::MovingOverTheStripResetsOnlyWhileEnabled() {
  EditorHarness editor;
  editor.Show();
  editor.WriteAndLoad("Amy.d2s", {});
  auto* strip = editor.Find<QWidget>(QStringLiteral("Picture1"));
  Button(editor, Toolbar::kSave)->SetLook(Look::kPressed);
  QTest::mouseMove(strip, QPoint(strip->width() - 4, strip->height() - 4));
  QTRY_COMPARE(Looks(editor), std::vector<Look>(Toolbar::kButtonCount, Look::kNormal));

  editor.Window().Open();
  Button(editor, Toolbar::kSave)->SetLook(Look::kPressed);
  QTest::mouseMove(strip, QPoint(strip->width() - 8, strip->height() - 8));
  QCoreApplication::processEvents();
  QCOMPARE(Looks(editor)[Toolbar::kSave], Look::kPressed);
}

}  // namespace kestrava::testing

QTEST_MAIN(kestrava::testing::ToolbarTest)
#include "ToolbarTest.moc"
