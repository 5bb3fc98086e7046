#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "FixtureBuilder.h"
#include "RecordingNotices.h"
#include "UiTestSupport.h"
#include "pages/AttributesPage.h"
#include "pages/CharacterPage.h"
#include "pages/CubePage.h"
#include "pages/InventoryPage.h"
#include "pages/OnCharacterPage.h"
#include "pages/QuestsPage.h"
#include "pages/SkillsPage.h"
#include "pages/StashPage.h"
#include "pages/WaypointsPage.h"

namespace kestrava {

// The page loaders only read the session, so they fill the pages alike in any order.
class PageLoadOrderTest : public QObject {
  Q_OBJECT

 private:
  // The nine pages of the main window over one session, in tab order.
  struct Pages {
    explicit Pages(CharacterSession& session, Notices& notices) {
      list.emplace_back(new CharacterPage(session, notices));
      list.emplace_back(new AttributesPage(session, notices));
      list.emplace_back(new SkillsPage(session, notices));
      list.emplace_back(new WaypointsPage(session, notices));
      list.emplace_back(new QuestsPage(session, notices));
      list.emplace_back(new OnCharacterPage(session, notices));
      list.emplace_back(new InventoryPage(session, notices));
      list.emplace_back(new StashPage(session, notices));
      list.emplace_back(new CubePage(session, notices));
    }
    std::vector<std::unique_ptr<Page>> list;
  };

  // What every control of the pages shows, by object name.
  static QStringList Shown(const Pages& pages) {
    QStringList shown;
    for (const auto& page : pages.list) {
      for (const QLineEdit* box : page->findChildren<QLineEdit*>())
        shown << box->objectName() + "=" + box->text();
      for (const QLabel* label : page->findChildren<QLabel*>())
        shown << label->objectName() + "=" + label->text();
      for (const QAbstractButton* button : page->findChildren<QAbstractButton*>())
        shown << button->objectName() + "=" + (button->isChecked() ? "on" : "off");
      for (const QScrollBar* bar : page->findChildren<QScrollBar*>())
        shown << bar->objectName() + "=" + QString::number(bar->value());
      for (const QWidget* widget : page->findChildren<QWidget*>())
        shown << widget->objectName() + (widget->isHidden() ? " hidden" : " shown");
    }
    return shown;
  }

 private slots:
  void initTestCase() { testing::InitTestArt(); }

  void LoadersRunInAnyOrder() {
    fixtures::FixtureSpec spec = fixtures::EveryOptionalFieldStored();
    spec.char_class = 4;  // the class decides the skill names and bytes
    spec.new_skills.reset();
    spec.difficulty_flag = 0x09;
    spec.skills[4] = 13;
    spec.max_mana = 10;
    spec.mana = 12;  // the warning follows the presence flags
    fixtures::RecordingNotices notices;
    CharacterSession session(notices);
    QVERIFY(session.OpenBytes(fixtures::BuildFixture(spec)));

    Pages in_order(session, notices);
    for (const auto& page : in_order.list) page->ShowRecord();
    Pages reversed(session, notices);
    for (auto page = reversed.list.rbegin(); page != reversed.list.rend(); ++page)
      (*page)->ShowRecord();

    const QStringList expected = Shown(in_order);
    QCOMPARE(Shown(reversed), expected);
    // The pages really show the character, so the comparison means something.
    QVERIFY(expected.contains(QStringLiteral("charactertype=Barbarian")));
    QVERIFY(expected.contains(QStringLiteral("txtSK=")));
    QVERIFY(expected.contains(QStringLiteral("OpDiff(2)=on")));
    QVERIFY(expected.contains(QStringLiteral("lblWarn1 shown")));
    QVERIFY(std::any_of(expected.begin(), expected.end(),
                        [](const QString& line) { return line.endsWith(QStringLiteral("=13")); }));
  }
};

}  // namespace kestrava

QTEST_MAIN(kestrava::PageLoadOrderTest)
#include "PageLoadOrderTest.moc"
