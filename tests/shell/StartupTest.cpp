#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <vector>

#include "Version.h"
#include "files/PathText.h"
#include "shell/EditorRequests.h"
#include "shell/SingleInstance.h"
#include "shell/StartupOptions.h"
#include "widgets/QtText.h"

namespace kestrava {

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void ParsesTheCommandLine_data();
  void ParsesTheCommandLine();
  void HelpVersionAndUsageErrorsNeedNoDisplay_data();
  void HelpVersionAndUsageErrorsNeedNoDisplay();
  void SecondInstanceIsRefusedAndAStaleLockTakenOver();
  void ALockThatCannotBeMadeDoesNotKeepTheEditorFromStarting();
  void ALaterStartHandsItsFileToTheRunningEditor();
};

void StartupTest::ParsesTheCommandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("debug");
  QTest::addColumn<QString>("save_dir");
  QTest::addColumn<bool>("error");
  QTest::addColumn<QString>("file");
  QTest::newRow("nothing") << QStringList{} << false << QString() << false << QString();
  QTest::newRow("switch") << QStringList{QStringLiteral("-quillfern")} << true << QString() << false
                          << QString();
  QTest::newRow("inside a word") << QStringList{QStringLiteral("x-quillfernx")} << true << QString()
                                 << false << QString();
  QTest::newRow("other case") << QStringList{QStringLiteral("-QuillFern")} << false << QString()
                              << true << QString();
  QTest::newRow("save dir") << QStringList{QStringLiteral("--save-dir"), QStringLiteral("/s")}
                            << false << QStringLiteral("/s") << false << QString();
  QTest::newRow("missing folder") << QStringList{QStringLiteral("--save-dir")} << false << QString()
                                  << true << QString();
  QTest::newRow("unknown") << QStringList{QStringLiteral("--frobnicate")} << false << QString()
                           << true << QString();
  // A file, as a file manager hands it over; only one.
  QTest::newRow("file") << QStringList{QStringLiteral("/s/Amy.d2s")} << false << QString() << false
                        << QStringLiteral("/s/Amy.d2s");
  QTest::newRow("two files") << QStringList{QStringLiteral("/s/Amy.d2s"),
                                            QStringLiteral("/s/Beth.d2s")}
                             << false << QString() << true << QStringLiteral("/s/Amy.d2s");
  // Qt's own options are left for the application object to take.
  QTest::newRow("qt options") << QStringList{QStringLiteral("-platform"),
                                             QStringLiteral("offscreen"),
                                             QStringLiteral("--style=fusion"),
                                             QStringLiteral("-reverse"),
                                             QStringLiteral("--save-dir"),
                                             QStringLiteral("/s")}
                              << false << QStringLiteral("/s") << false << QString();
  QTest::newRow("qt option without its value")
      << QStringList{QStringLiteral("-platform")} << false << QString() << true << QString();
}

void StartupTest::ParsesTheCommandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, debug);
  QFETCH(QString, save_dir);
  QFETCH(bool, error);
  QFETCH(QString, file);
  const StartupOptions options = ParseStartupOptions(arguments);
  QCOMPARE(options.debug_mode, debug);
  QCOMPARE(FromUtf8(PathToUtf8(options.save_dir)), save_dir);
  QCOMPARE(!options.error.empty(), error);
  QCOMPARE(FromUtf8(PathToUtf8(options.file)), file);
}

void StartupTest::HelpVersionAndUsageErrorsNeedNoDisplay_data() {
  QTest::addColumn<QString>("argument");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("out");
  QTest::addColumn<QString>("err");
  QTest::newRow("help") << QStringLiteral("--help") << 0 << QStringLiteral("Usage: kestrava ")
                        << QString();
  QTest::newRow("version") << QStringLiteral("--version") << 0
                           << QStringLiteral("kestrava %1\n").arg(QLatin1String(kVersion))
                           << QString();
  QTest::newRow("unknown option") << QStringLiteral("--frobnicate") << 2 << QString()
                                  << QStringLiteral("kestrava: unknown option: --frobnicate\n");
}

void StartupTest::HelpVersionAndUsageErrorsNeedNoDisplay() {
  QFETCH(QString, argument);
  QFETCH(int, status);
  QFETCH(QString, out);
  QFETCH(QString, err);
  // As in a terminal without a desktop: the X11 platform and no display to connect to.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess editor;
  editor.setProcessEnvironment(environment);
  editor.start(QStringLiteral(KESTRAVA_EDITOR), {argument});
  QVERIFY(editor.waitForFinished(10000));
  QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
  QCOMPARE(editor.exitCode(), status);
  const QString shown_out = QString::fromLocal8Bit(editor.readAllStandardOutput());
  const QString shown_err = QString::fromLocal8Bit(editor.readAllStandardError());
  // Usage goes where the outcome goes: stdout for --help, stderr after an error.
  if (out.isEmpty()) {
    QVERIFY2(shown_out.isEmpty(), qPrintable(shown_out));
  } else {
    QVERIFY2(shown_out.startsWith(out), qPrintable(shown_out));
  }
  if (err.isEmpty()) {
    QVERIFY2(shown_err.isEmpty(), qPrintable(shown_err));
  } else {
    QVERIFY2(shown_err.startsWith(err), qPrintable(shown_err));
    QVERIFY2(shown_err.contains(QStringLiteral("Usage: kestrava ")), qPrintable(shown_err));
  }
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

void StartupTest::ALockThatCannotBeMadeDoesNotKeepTheEditorFromStarting() {
  QTemporaryDir folder;
  SingleInstance instance(folder.filePath(QStringLiteral("no-such-folder/kestrava.lock")));
  QVERIFY(instance.Acquire());
}

void StartupTest::ALaterStartHandsItsFileToTheRunningEditor() {
  QTemporaryDir folder;
#ifdef _WIN32
  const QString name = QStringLiteral("Kestrava-test-") + QFileInfo(folder.path()).fileName();
#else
  const QString name = folder.filePath(QStringLiteral("kestrava.socket"));
  // A socket a crashed editor left behind does not keep the next one from listening.
  QFile left(name);
  QVERIFY(left.open(QIODevice::WriteOnly));
  left.close();
#endif
  // No editor listens yet: the later start says so instead of waiting for ever.
  QVERIFY(!EditorRequests::HandOver(name, "Amy.d2s", 300));

  EditorRequests requests(name);
  QVERIFY(requests.Listen());
  std::vector<std::filesystem::path> received;
  connect(&requests, &EditorRequests::Requested, this,
          [&received](const std::filesystem::path& file) { received.push_back(file); });
  const std::filesystem::path folder_path = PathFromUtf8(ToUtf8(folder.path()));
  const std::vector<std::filesystem::path> sent{folder_path / PathFromUtf8("Spielstände/Ähm.d2s"),
                                                {}};
  for (std::size_t i = 0; i < sent.size(); ++i) {
    // The later start blocks while it hands over; the running editor answers from its loop.
    std::future<bool> handed = std::async(
        std::launch::async, [&] { return EditorRequests::HandOver(name, sent[i], 5000); });
    QTRY_COMPARE(received.size(), i + 1);
    QVERIFY(handed.get());
    QCOMPARE(received.back(), sent[i]);
  }
}

}  // namespace kestrava

QTEST_MAIN(kestrava::StartupTest)
#include "StartupTest.moc"
