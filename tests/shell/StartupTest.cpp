#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "shell/SingleInstance.h"
#include "shell/StartupOptions.h"

namespace kestrava {

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void ParsesTheCommandLine_data();
  void ParsesTheCommandLine();
  void SecondInstanceIsRefusedAndAStaleLockTakenOver();
};

void StartupTest::ParsesTheCommandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("debug");
  QTest::addColumn<QString>("save_dir");
  QTest::addColumn<bool>("error");
  QTest::newRow("nothing") << QStringList{} << false << QString() << false;
  QTest::newRow("switch") << QStringList{QStringLiteral("-quillfern")} << true << QString()
                          << false;
  QTest::newRow("inside a word") << QStringList{QStringLiteral("x-quillfernx")} << true << QString()
                                 << false;
  QTest::newRow("other case") << QStringList{QStringLiteral("-QuillFern")} << false << QString()
                              << true;
  QTest::newRow("save dir") << QStringList{QStringLiteral("--save-dir"), QStringLiteral("/s")}
                            << false << QStringLiteral("/s") << false;
  QTest::newRow("missing folder") << QStringList{QStringLiteral("--save-dir")} << false << QString()
                                  << true;
  QTest::newRow("unknown") << QStringList{QStringLiteral("--frobnicate")} << false << QString()
                           << true;
}

void StartupTest::ParsesTheCommandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, debug);
  QFETCH(QString, save_dir);
  QFETCH(bool, error);
  const StartupOptions options = ParseStartupOptions(arguments);
  QCOMPARE(options.debug_mode, debug);
  QCOMPARE(QString::fromStdString(options.save_dir.string()), save_dir);
  QCOMPARE(!options.error.empty(), error);
}

void StartupTest::SecondInstanceIsRefusedAndAStaleLockTakenOver() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("kestrava.lock"));
  {
    SingleInstance first(path);
    QVERIFY(first.Acquire());
    SingleInstance second(path);
    QVERIFY(!second.Acquire());
  }
  // A lock whose owner is gone, as a crashed editor leaves it.
  QFile stale(path);
  QVERIFY(stale.open(QIODevice::WriteOnly));
  stale.write("999999\nkestrava\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  stale.close();
  SingleInstance next(path);
  QVERIFY(next.Acquire());
}

}  // namespace kestrava

QTEST_MAIN(kestrava::StartupTest)
#include "StartupTest.moc"
