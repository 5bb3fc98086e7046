#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <future>
#include <vector>

#include "TempFolder.h"
#include "Version.h"
#include "files/PathText.h"
#include "shell/EditorRequests.h"
#include "shell/InstalledData.h"
#include "shell/SingleInstance.h"
#include "shell/StartupOptions.h"
#include "widgets/QtText.h"

#ifdef __linux__
#include <sys/stat.h>
#endif

namespace kestrava {

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void ParsesTheCommandLine_data();
  void ParsesTheCommandLine();
  void AStyleNamedOnTheCommandLineIsKept_data();
  void AStyleNamedOnTheCommandLineIsKept();
  void HelpVersionAndUsageErrorsNeedNoDisplay_data();
  void HelpVersionAndUsageErrorsNeedNoDisplay();
  void SecondInstanceIsRefusedAndAStaleLockTakenOver();
  void ALockThatCannotBeMadeDoesNotKeepTheEditorFromStarting();
  void ALaterStartHandsItsFileToTheRunningEditor();
#ifdef __linux__
  void ASecondEditorHandsItsFileToTheFirstAndEnds();
#endif
#ifndef _WIN32
  void InstalledFilesAreLookedForInTheSystemsDataFoldersNotTheUsers();
#endif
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

void StartupTest::AStyleNamedOnTheCommandLineIsKept_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("style_named");
  QTest::newRow("none") << QStringList{QStringLiteral("Amy.d2s")} << false;
  QTest::newRow("-style NAME") << QStringList{QStringLiteral("-style"), QStringLiteral("windows")}
                               << true;
  QTest::newRow("--style=NAME") << QStringList{QStringLiteral("--style=windows")} << true;
  QTest::newRow("a style sheet") << QStringList{QStringLiteral("-stylesheet"),
                                                QStringLiteral("my.qss")}
                                 << false;
  QTest::newRow("a file named -style")
      << QStringList{QStringLiteral("--save-dir"), QStringLiteral("-style")} << false;
}

void StartupTest::AStyleNamedOnTheCommandLineIsKept() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, style_named);
  const StartupOptions options = ParseStartupOptions(arguments);
  QVERIFY2(options.error.empty(), options.error.c_str());
  QCOMPARE(options.style_named, style_named);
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
  // The usage names the manual and where it lies.
  if (argument == QStringLiteral("--help")) {
    QVERIFY2(shown_out.contains(QStringLiteral("Kestrava Help")) &&
                 shown_out.contains(QStringLiteral("share/kestrava/help/index.html")),
             qPrintable(shown_out));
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

#ifdef __linux__
namespace {

// True when the process watches the file: the editor watches the character it opened (for
// changes by the game), so a watch on the file's inode is the sign, seen from outside, that it
// opened it. The kernel lists each inotify watch in the descriptor's fdinfo.
bool WatchesFile(qint64 pid, const std::filesystem::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return false;
  const QByteArray wanted =
      " ino:" + QByteArray::number(static_cast<qulonglong>(status.st_ino), 16) + ' ';
  const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator(fds, ec)) {
    if (std::filesystem::read_symlink(fd.path(), ec) != "anon_inode:inotify") continue;
    QFile info(QStringLiteral("/proc/%1/fdinfo/").arg(pid) +
               QString::fromStdString(fd.path().filename().string()));
    if (info.open(QIODevice::ReadOnly) && info.readAll().contains(wanted)) return true;
  }
  return false;
}

}  // namespace

// Two real editors, as a user starts them: the second, given a file, hands it over the local
// socket to the first and ends with status 0; the first opens it.
void StartupTest::ASecondEditorHandsItsFileToTheFirstAndEnds() {
  fixtures::TempFolder scratch;
  for (const char* folder : {"home", "runtime", "config", "data", "saves"}) {
    std::filesystem::create_directory(scratch / folder);
  }
  std::filesystem::permissions(scratch / "runtime", std::filesystem::perms::owner_all);
  const std::filesystem::path amy = fixtures::WriteFixture(scratch, "saves/Amy.d2s", {});
  const std::filesystem::path beth = fixtures::WriteFixture(scratch, "saves/Beth.d2s", {});
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const auto put = [&environment, &scratch](const char* name, const char* folder) {
    environment.insert(QLatin1String(name), FromUtf8(PathToUtf8(scratch / folder)));
  };
  put("HOME", "home");
  put("XDG_RUNTIME_DIR", "runtime");
  put("XDG_CONFIG_HOME", "config");
  put("XDG_DATA_HOME", "data");
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.remove(QStringLiteral("WINEPREFIX"));

  QProcess first;
  first.setProcessEnvironment(environment);
  first.start(QStringLiteral(KESTRAVA_EDITOR),
              {QStringLiteral("--save-dir"), FromUtf8(PathToUtf8(scratch / "saves"))});
  QVERIFY(first.waitForStarted(10000));
  const QString socket = FromUtf8(PathToUtf8(scratch / "runtime" / "kestrava.socket"));
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);
  QVERIFY(!WatchesFile(first.processId(), beth));

  QProcess second;
  second.setProcessEnvironment(environment);
  second.start(QStringLiteral(KESTRAVA_EDITOR), {FromUtf8(PathToUtf8(beth))});
  QVERIFY(second.waitForFinished(20000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QTRY_VERIFY_WITH_TIMEOUT(WatchesFile(first.processId(), beth), 10000);
  QVERIFY(!WatchesFile(first.processId(), amy));
  QCOMPARE(first.state(), QProcess::Running);
  first.kill();
  QVERIFY(first.waitForFinished(10000));
}
#endif

#ifndef _WIN32
void StartupTest::InstalledFilesAreLookedForInTheSystemsDataFoldersNotTheUsers() {
  fixtures::TempFolder scratch;
  for (const char* folder :
       {"user/kestrava/demo-saves", "system1", "system2/kestrava/demo-saves"}) {
    std::filesystem::create_directories(scratch / folder);
  }
  const QByteArray old_home = qgetenv("XDG_DATA_HOME");
  const QByteArray old_dirs = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((scratch / "user").string()));
  qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((scratch / "system1").string() + ":" +
                                                     (scratch / "system2").string()));
  const std::filesystem::path demo = FindInstalled("demo-saves");
  const std::filesystem::path manual = FindInstalled("help/index.html");
  const std::filesystem::path copy = UserDemoFolder();
  qputenv("XDG_DATA_HOME", old_home);
  qputenv("XDG_DATA_DIRS", old_dirs);
  QCOMPARE(demo, scratch / "system2/kestrava/demo-saves");
  QCOMPARE(manual, std::filesystem::path());
  QCOMPARE(copy, scratch / "user/kestrava/demo-saves");
}
#endif

}  // namespace kestrava

QTEST_MAIN(kestrava::StartupTest)
#include "StartupTest.moc"
