#include <QApplication>
#include <iostream>

#include "Version.h"
#include "files/SaveFolder.h"
#include "shell/EditorNotices.h"
#include "shell/MainWindow.h"
#include "shell/SingleInstance.h"
#include "shell/StartupOptions.h"
#include "widgets/Art.h"
#include "widgets/Theme.h"

int main(int argc, char** argv) {
  // Read before the application object exists: answering --help or --version, or refusing an
  // unknown option, needs no display.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const kestrava::StartupOptions options = kestrava::ParseStartupOptions(arguments);
  if (!options.error.empty()) {
    std::cerr << "kestrava: " << options.error << "\n\n" << kestrava::StartupUsage();
    return 2;
  }
  if (options.help) {
    std::cout << kestrava::StartupUsage();
    return 0;
  }
  if (options.version) {
    std::cout << "kestrava " << kestrava::kVersion << "\n";
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kestrava"));
  QApplication::setApplicationVersion(QLatin1String(kestrava::kVersion));
  // Lets the desktop match the window to the installed desktop entry and its icon.
  QApplication::setDesktopFileName(QStringLiteral("org.kestrava.Kestrava"));

  kestrava::SingleInstance instance;
  if (!instance.Acquire()) return 0;

  kestrava::InitArt();
  kestrava::InstallUiFont();
  kestrava::MainWindowOptions window_options;
  window_options.debug_mode = options.debug_mode;
  window_options.save_folder =
      kestrava::FindSaveFolder(kestrava::SaveFolderOptionsFromEnvironment(options.save_dir)).folder;
  if (window_options.save_folder.empty()) window_options.save_folder = options.demo_dir;

  kestrava::MessageBoxPresenter presenter;
  kestrava::MainWindow window(window_options, presenter);
  presenter.SetParent(&window);
  window.show();
  return QApplication::exec();
}
