#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"
#include "pages/QuestsPage.h"
#include "widgets/PictureLabel.h"

namespace kestrava {

using fixtures::RecordingNotices;

class QuestsPageTest : public QObject {
  Q_OBJECT

 private:
  struct Fixture {
    RecordingNotices notices;
    CharacterSession session{notices};
    QuestsPage page{session, notices};

    Fixture() {
      session.OpenBytes(fixtures::BuildFixture({}));
      page.resize(540, 370);
      page.show();
    }
    template <typename T = QWidget>
    T* Control(const QString& name) const {
      T* widget = page.findChild<T*>(name);
      if (widget == nullptr) qFatal("no control %s", qPrintable(name));
      return widget;
    }
    PictureLabel* Act(int k) const {
      return Control<PictureLabel>(QStringLiteral("PAct(%1)").arg(k));
    }
    QCheckBox* Enabled(int k) const { return Control<QCheckBox>(QStringLiteral("AE(%1)").arg(k)); }
    QString Quest(int i) const {
      return Control<PictureLabel>(QStringLiteral("QC(%1)").arg(i))->ArtPath();
    }
    bool QuestShown(int i) const {
      return Control(QStringLiteral("PicQC(%1)").arg(i))->isVisible();
    }
    QString ActNumber() const { return Control<QLabel>(QStringLiteral("lblAct"))->text(); }
    QString CompleteAct() const { return Control<QPushButton>(QStringLiteral("CAct"))->text(); }
  };

  static QString QuestArt(int number) {
    return QStringLiteral(":/quests/quest%1.svg").arg(number, 2, 10, QLatin1Char('0'));
  }

 private slots:
  void initTestCase() { testing::InitTestArt(); }

  void StartsOnActOne() {
    Fixture f;
    QCOMPARE(f.ActNumber(), QStringLiteral("1"));
    QCOMPARE(f.CompleteAct(), QStringLiteral("Complete &Act 1"));
    for (int k = 0; k < 4; ++k) {
      QVERIFY(f.Enabled(k)->isChecked());
      QCOMPARE(f.Enabled(k)->text(), QStringLiteral("&%1").arg(k + 1));
      QCOMPARE(f.Enabled(k)->toolTip(), QStringLiteral("Enable/Disable Act %1").arg(k + 1));
      QCOMPARE(f.Act(k)->toolTip(), QStringLiteral("Act %1").arg(k + 1));
    }
    QCOMPARE(f.Act(0)->ArtPath(), QStringLiteral(":/quests/act1_selected.svg"));
    QCOMPARE(f.Act(1)->ArtPath(), QStringLiteral(":/quests/act2_normal.svg"));
    for (int i = 0; i < 6; ++i) {
      QVERIFY(f.QuestShown(i));
      QCOMPARE(f.Quest(i), QuestArt(i + 1));
    }
    testing::SaveShot(&f.page, QStringLiteral("IH4-Quests"));
  }

  void ActFourShowsThreeQuestsAndActTwoBringsTheRowBack() {
    Fixture f;
    QTest::mouseClick(f.Act(3), Qt::LeftButton);
    QCOMPARE(f.ActNumber(), QStringLiteral("4"));
    QCOMPARE(f.CompleteAct(), QStringLiteral("Complete &Act 4"));
    QCOMPARE(f.Quest(0), QuestArt(19));
    QCOMPARE(f.Quest(1), QuestArt(20));
    QCOMPARE(f.Quest(2), QuestArt(21));
    for (int i = 0; i < 6; ++i) QCOMPARE(f.QuestShown(i), i < 3);
    for (int k = 0; k < 4; ++k) {
      QCOMPARE(
          f.Act(k)->ArtPath(),
          QStringLiteral(":/quests/act%1_%2.svg").arg(k + 1).arg(k == 3 ? "selected" : "normal"));
    }
    QCOMPARE(f.notices.statuses, std::vector<std::string>{""});
    testing::SaveShot(&f.page, QStringLiteral("IH4-Quests-act4"));

    QTest::mouseClick(f.Act(1), Qt::LeftButton);
    QCOMPARE(f.ActNumber(), QStringLiteral("2"));
    for (int i = 0; i < 6; ++i) {
      QVERIFY(f.QuestShown(i));
      QCOMPARE(f.Quest(i), QuestArt(7 + i));
    }
    QCOMPARE(f.Act(1)->ArtPath(), QStringLiteral(":/quests/act2_selected.svg"));
    QCOMPARE(f.Act(3)->ArtPath(), QStringLiteral(":/quests/act4_normal.svg"));
  }

  void DisabledActRefusesWithAStatusAndEnabledDoubleClickTicksAll() {
    Fixture f;
    QTest::mouseClick(f.Enabled(2), Qt::LeftButton);
    QTest::mouseClick(f.Enabled(0), Qt::LeftButton);
    QVERIFY(!f.Enabled(2)->isChecked());
    QTest::mouseClick(f.Act(2), Qt::LeftButton);
    QCOMPARE(f.notices.statuses, std::vector<std::string>{"Act 3 has to be Enabled First..."});
    QCOMPARE(f.ActNumber(), QStringLiteral("1"));
    QCOMPARE(f.Quest(0), QuestArt(1));
    QCOMPARE(f.Act(2)->ArtPath(), QStringLiteral(":/quests/act3_normal.svg"));

    auto* enabled = f.Control<QLabel>(QStringLiteral("Label20"));
    QCOMPARE(enabled->text(), QStringLiteral("Enabled:"));
    QCOMPARE(enabled->toolTip(), QStringLiteral("Double Click to Enable All"));
    QTest::mouseDClick(enabled, Qt::LeftButton);
    for (int k = 0; k < 4; ++k) QVERIFY(f.Enabled(k)->isChecked());
    QCOMPARE(f.ActNumber(), QStringLiteral("1"));  // ticking selects nothing

    QTest::mouseClick(f.Act(2), Qt::LeftButton);
    QCOMPARE(f.ActNumber(), QStringLiteral("3"));
    QCOMPARE(f.Quest(0), QuestArt(13));
    QCOMPARE(f.notices.statuses.back(), std::string());
  }

  void CaptionsAreThePagesOwn() {
    Fixture f;
    const struct {
      const char* name;
      const char* text;
    } kTexts[] = {{"Label42", "Quests"},
                  {"Label7", "Status"},
                  {"Label16", "Act:"},
                  {"Label18", "Quest:"},
                  {"lblQuest", "1"},
                  {"lblQNLong", "Quest Name Here"},
                  {"Label5", "Difficulty:"},
                  {"Option1", "1: Normal"},
                  {"Option2", "&2: Nightmare"},
                  {"Option3", "&3: Hell"},
                  {"Label19", "Quest Status:"},
                  {"Check7", "Quest S&tarted"},
                  {"Check8", "Completion &Flag 1"},
                  {"Check9", "Completion F&lag 2"},
                  {"Check10", "Quest Co&mpleted Multyplayer"},
                  {"Check11", "&Recieved Award"},
                  {"Label15", "Quest Stage:"},
                  {"Label17", "Cheating:"},
                  {"CQuest", "Complete Qu&est 1"},
                  {"Cdiff", "C&omplete Normal"}};
    for (const auto& t : kTexts) {
      QWidget* widget = f.Control(QString::fromLatin1(t.name));
      const QString text = qobject_cast<QLabel*>(widget) != nullptr
                               ? qobject_cast<QLabel*>(widget)->text()
                               : qobject_cast<QAbstractButton*>(widget)->text();
      QCOMPARE(text, QString::fromLatin1(t.text));
    }
    QVERIFY(f.Control<QAbstractButton>(QStringLiteral("Option1"))->isChecked());
    auto* stages = f.Control<QListWidget>(QStringLiteral("List1"));
    QCOMPARE(stages->count(), 6);
    QCOMPARE(stages->item(5)->text(), QStringLiteral("Stage 6"));
    QCOMPARE(f.Control<QLabel>(QStringLiteral("QC(0)"))->toolTip(), QStringLiteral("Quest 1"));
    QCOMPARE(f.Control<QLabel>(QStringLiteral("Image2"))->toolTip(),
             QStringLiteral("Double Click to enable Cow Level for this difficulty"));
    QVERIFY(f.page.minimumSizeHint().width() <= 540);
    QVERIFY(f.page.minimumSizeHint().height() <= 370);
  }

  void NoControlChangesTheImage() {
    Fixture f;
    const auto before = f.session.Image().Bytes();
    for (QAbstractButton* button : f.page.findChildren<QAbstractButton*>()) {
      QTest::mouseClick(button, Qt::LeftButton);
    }
    auto* stages = f.Control<QListWidget>(QStringLiteral("List1"));
    stages->item(2)->setCheckState(Qt::Checked);
    for (int k = 3; k >= 0; --k) QTest::mouseClick(f.Act(k), Qt::LeftButton);
    QTest::mouseDClick(f.Control(QStringLiteral("Image2")), Qt::LeftButton);
    QTest::mouseDClick(f.Control(QStringLiteral("Label20")), Qt::LeftButton);
    QCOMPARE(f.session.Image().Bytes(), before);
    QVERIFY(f.notices.messages.empty());
  }
};

}  // namespace kestrava

QTEST_MAIN(kestrava::QuestsPageTest)
#include "QuestsPageTest.moc"
