#include <QLabel>
#include <QMenu>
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
  void TheCoverTakesExactlyTheButtonsRoom();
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
  const QStringList tips = {QStringLiteral("Make a New Character (not available yet)"),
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
  // New has no action yet: disabled before a load and after it.
  QVERIFY(!Button(editor, Toolbar::kNew)->isEnabled());
  editor.Show();
  editor.WriteAndLoad("Amy.d2s", {});
  QVERIFY(!Button(editor, Toolbar::kNew)->isEnabled());
  for (int i = Toolbar::kOpen; i < Toolbar::kButtonCount; ++i)
    QVERIFY(Button(editor, i)->isEnabled());
}

void ToolbarTest::LooksFollowTheMouse() {
  EditorHarness editor;
  editor.Show();
  editor.WriteAndLoad("Amy.d2s", {});
  const auto image = editor.Window().Session().Current().image.Bytes();
  QTest::mouseMove(Button(editor, Toolbar::kRevert));
  QTRY_COMPARE(Looks(editor), (std::vector{Look::kNormal, Look::kNormal, Look::kHover,
                                           Look::kNormal, Look::kNormal, Look::kNormal}));
  // The disabled New takes no press: nothing changes, not even a look.
  QTest::mousePress(Button(editor, Toolbar::kNew), Qt::LeftButton);
  QTest::mouseRelease(Button(editor, Toolbar::kNew), Qt::LeftButton);
  QCOMPARE(Looks(editor), (std::vector{Look::kNormal, Look::kNormal, Look::kHover, Look::kNormal,
                                       Look::kNormal, Look::kNormal}));
  QTest::mousePress(Button(editor, Toolbar::kOptions), Qt::LeftButton);
  QCOMPARE(Looks(editor)[Toolbar::kOptions], Look::kPressed);
  // Releasing clicks: every button returns to normal, and Options only shows its menu.
  QTest::mouseRelease(Button(editor, Toolbar::kOptions), Qt::LeftButton);
  QCOMPARE(Looks(editor), std::vector<Look>(Toolbar::kButtonCount, Look::kNormal));
  editor.Find<QMenu>(QStringLiteral("mnuOptions"))->close();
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

// The cover has a fixed size so that the buttons under it are neither laid out nor drawn; if
// the buttons outgrew it, the strip would change height when a character loads.
void ToolbarTest::TheCoverTakesExactlyTheButtonsRoom() {
  EditorHarness editor;
  editor.Show();
  auto* strip = editor.Find<QWidget>(QStringLiteral("Picture1"));
  auto* cover = editor.Find<QLabel>(QStringLiteral("ldis"));
  // The row holding the buttons: the parent of each button's cell.
  QWidget* buttons = Button(editor, Toolbar::kNew)->parentWidget()->parentWidget();
  const QRect covered = cover->geometry();
  const int covered_height = strip->height();
  QVERIFY(cover->isVisible());
  QVERIFY(!buttons->isVisible());

  editor.WriteAndLoad("Amy.d2s", {});
  QVERIFY(!cover->isVisible());
  QVERIFY(buttons->isVisible());
  QCOMPARE(strip->height(), covered_height);
  QCOMPARE(buttons->geometry().topLeft(), covered.topLeft());
  QCOMPARE(buttons->height(), covered.height());
  QCOMPARE(buttons->sizeHint().height(), covered.height());
  QVERIFY2(buttons->sizeHint().width() <= covered.width(), "a button would stick out of the cover");
}

}  // namespace kestrava::testing

QTEST_MAIN(kestrava::testing::ToolbarTest)
#include "ToolbarTest.moc"
