#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "UiTestSupport.h"
#include "pages/BeltDialog.h"
#include "pages/OnCharacterPage.h"

namespace kestrava {

using fixtures::RecordingNotices;

class BeltDialogTest : public QObject {
  Q_OBJECT

 private:
  struct Fixture {
    RecordingNotices notices;
    CharacterSession session{notices};
    OnCharacterPage page{session, notices};
    std::vector<std::uint8_t> before;

    Fixture() {
      session.OpenBytes(fixtures::BuildFixture({}));
      before = session.Image().Bytes();
      page.show();
    }
    BeltDialog* Open() {
      QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("Command7")), Qt::LeftButton);
      return page.findChild<BeltDialog*>(QStringLiteral("frmBelt"));
    }
  };
  static QPushButton* Button(QDialog* dialog, int n) {
    return dialog->findChild<QPushButton*>(QStringLiteral("Command%1").arg(n));
  }

 private slots:
  void initTestCase() { testing::InitTestArt(); }

  void BeltButtonOpensTheDialogModally() {
    Fixture f;
    QPointer<BeltDialog> dialog = f.Open();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Belt Inventory"));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    const QStringList captions = {"&Full Rejuvination", "Super &Healing", "Super &Mana",
                                  "&3 Healing-1 Mana", "&Exit"};
    for (int n = 1; n <= 5; ++n) QCOMPARE(Button(dialog, n)->text(), captions[n - 1]);
    // The four fills have no action yet; Exit has.
    for (int n = 1; n <= 4; ++n) {
      QVERIFY(!Button(dialog, n)->isEnabled());
      QCOMPARE(Button(dialog, n)->toolTip(), QStringLiteral("Not available yet"));
    }
    QVERIFY(Button(dialog, 5)->isEnabled());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Cheats:"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("fill belt with"));
    QVERIFY(
        dialog->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage().isEmpty());
    QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("ItemHolder"))->pixmap().isNull());
    testing::SaveShot(dialog, QStringLiteral("frmBelt"));
    dialog->reject();
  }

  void DisabledFillButtonsDoNothingAndExitEscapeOrTheCloseBoxClose_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Exit") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
  }
  void DisabledFillButtonsDoNothingAndExitEscapeOrTheCloseBoxClose() {
    QFETCH(int, way);
    Fixture f;
    QPointer<BeltDialog> dialog = f.Open();
    for (int n = 1; n <= 4; ++n) {
      QTest::mouseClick(Button(dialog, n), Qt::LeftButton);
      QVERIFY(dialog->isVisible());
    }
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    if (way == 1) {
      QTest::keyClick(Button(dialog, 1), Qt::Key_Escape);
    } else if (way == 0) {
      QTest::mouseClick(Button(dialog, 5), Qt::LeftButton);
    } else {
      dialog->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
    QCOMPARE(f.session.Image().Bytes(), f.before);
    QVERIFY(f.notices.messages.empty());

    // Opened again, it is a new dialog.
    QPointer<BeltDialog> again = f.Open();
    QVERIFY(again != nullptr);
    QVERIFY(again->isVisible());
    again->reject();
  }
};

}  // namespace kestrava

QTEST_MAIN(kestrava::BeltDialogTest)
#include "BeltDialogTest.moc"
