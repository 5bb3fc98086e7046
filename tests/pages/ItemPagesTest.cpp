#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "pages/BeltDialog.h"
#include "pages/CubePage.h"
#include "pages/InventoryPage.h"
#include "pages/OnCharacterPage.h"
#include "pages/StashPage.h"
#include "widgets/PictureLabel.h"

namespace kestrava {

using PageMaker = std::function<Page*(CharacterSession&, Notices&)>;

}  // namespace kestrava

// Declared before any test data uses the type.
Q_DECLARE_METATYPE(kestrava::PageMaker)

namespace kestrava {

using fixtures::RecordingNotices;

template <typename T>
PageMaker Maker() {
  return [](CharacterSession& session, Notices& notices) { return new T(session, notices); };
}

class ItemPagesTest : public QObject {
  Q_OBJECT

 private:
  static QStringList Texts(const QWidget* page) {
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>()) texts << label->text();
    return texts;
  }
  static QStringList Pictures(const QWidget* page) {
    QStringList pictures;
    for (const PictureLabel* picture : page->findChildren<PictureLabel*>()) {
      pictures << picture->objectName() + QLatin1Char('=') + picture->ArtPath();
    }
    pictures.sort();
    return pictures;
  }

 private slots:
  void initTestCase() { testing::InitTestArt(); }

  void PagesShowTheirPlacesAndEditNothing_data() {
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<bool>("note");
    const QString holder = QStringLiteral("ItemHolder=:/items/holder.svg");
    QTest::newRow("On Character") << Maker<OnCharacterPage>() << "IH(5)"
                                  << QStringList{"On Character", "Inventory"}
                                  << QStringList{"Amulet=:/items/slot_amulet.svg",
                                                 "Armor=:/items/slot_armor.svg",
                                                 "Belt=:/items/slot_belt.svg",
                                                 "Feet=:/items/slot_feet.svg",
                                                 "Hands=:/items/slot_hands.svg",
                                                 "Head=:/items/slot_head.svg",
                                                 holder,
                                                 "Ring1=:/items/slot_ring.svg",
                                                 "Ring2=:/items/slot_ring.svg",
                                                 "Weapon1=:/items/slot_weapon.svg",
                                                 "Weapon2=:/items/slot_weapon.svg"}
                                  << true;
    QTest::newRow("Inventory") << Maker<InventoryPage>() << "IH(6)"
                               << QStringList{"Character", "Inventory"}
                               << QStringList{"Bar=:/items/bar.svg",
                                              "Grid=:/items/grid_inventory.svg", holder}
                               << false;
    QTest::newRow("Stash") << Maker<StashPage>() << "IH(7)" << QStringList{"Stash"}
                           << QStringList{"Bar1=:/items/bar.svg", "Bar2=:/items/bar.svg",
                                          "Grid=:/items/grid_stash.svg", holder}
                           << true;
    QTest::newRow("Cube") << Maker<CubePage>() << "IH(8)" << QStringList{"Horadric", "Cube"}
                          << QStringList{"Grid=:/items/grid_cube.svg", "Image1=:/items/cube.svg",
                                         holder}
                          << true;
  }
  void PagesShowTheirPlacesAndEditNothing() {
    QFETCH(PageMaker, make);
    QFETCH(QString, name);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, pictures);
    QFETCH(bool, note);
    RecordingNotices notices;
    CharacterSession session(notices);
    session.OpenBytes(fixtures::BuildFixture({}));
    const auto before = session.Image().Bytes();
    std::unique_ptr<Page> page(make(session, notices));
    page->resize(540, 370);
    page->show();

    QCOMPARE(page->objectName(), name);
    const QStringList texts = Texts(page.get());
    for (const QString& title : titles) QVERIFY2(texts.contains(title), qPrintable(title));
    QVERIFY(texts.contains(QStringLiteral("Item Holder:")));
    // The right-click note keeps its text but stays hidden while no square answers a click.
    const QString right_click =
        QStringLiteral("note: you can right click on a inventory square for more options");
    QCOMPARE(texts.contains(right_click), note);
    for (const QLabel* label : page->findChildren<QLabel*>()) {
      if (label->text() == right_click) QVERIFY(label->isHidden());
    }
    QCOMPARE(Pictures(page.get()), pictures);
    QVERIFY(page->minimumSizeHint().width() <= 540);
    QVERIFY(page->minimumSizeHint().height() <= 370);
    for (const PictureLabel* picture : page->findChildren<PictureLabel*>()) {
      QVERIFY(!picture->pixmap().isNull());
      QVERIFY(picture->isVisible());
    }
    testing::SaveShot(page.get(), name);

    // Clicking any picture (the cube among them) or button does nothing to the save.
    for (PictureLabel* picture : page->findChildren<PictureLabel*>()) {
      QTest::mouseClick(picture, Qt::LeftButton);
      QTest::mouseClick(picture, Qt::RightButton);
    }
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
      if (button->objectName() != QLatin1String("Command7")) {
        QTest::mouseClick(button, Qt::LeftButton);
      }
    }
    QCOMPARE(session.Image().Bytes(), before);
    QVERIFY(notices.messages.empty());
    QVERIFY(notices.statuses.empty());
  }

  void OnCharacterOptions() {
    RecordingNotices notices;
    CharacterSession session(notices);
    OnCharacterPage page(session, notices);
    auto* on_character = page.findChild<QAbstractButton*>(QStringLiteral("Option4"));
    auto* dead_body = page.findChild<QAbstractButton*>(QStringLiteral("Option5"));
    QCOMPARE(on_character->text(), QStringLiteral("On Character"));
    QVERIFY(on_character->isChecked());
    QCOMPARE(dead_body->text(), QStringLiteral("On Dead Body"));
    QVERIFY(!dead_body->isEnabled());
    QCOMPARE(dead_body->toolTip(), QStringLiteral("Not available yet"));
    auto* belt = page.findChild<QAbstractButton*>(QStringLiteral("Command7"));
    QCOMPARE(belt->text(), QStringLiteral("\\/"));
    QCOMPARE(belt->toolTip(), QStringLiteral("Edit Belt Inventory"));
    QVERIFY(Texts(&page).contains(QStringLiteral("&Belt:")));
  }
};

}  // namespace kestrava

QTEST_MAIN(kestrava::ItemPagesTest)
#include "ItemPagesTest.moc"
