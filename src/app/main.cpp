#include <QApplication>
#include <QFont>
#include <iostream>

#include "files/SaveFolder.h"
#include "shell/Art.h"
#include "shell/EditorNotices.h"
#include "shell/MainWindow.h"
#include "shell/SingleInstance.h"
#include "shell/StartupOptions.h"
#include "shell/UiFont.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kestrava"));
  QApplication::setApplicationVersion(QStringLiteral("1.0"));

  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  const kestrava::StartupOptions options = kestrava::ParseStartupOptions(arguments);
  if (options.help || !options.error.empty()) {
    if (!options.error.empty()) std::cerr << "kestrava: " << options.error << "\n\n";
    (options.error.empty() ? std::cout : std::cerr) << kestrava::StartupUsage();
    return options.error.empty() ? 0 : 2;
  }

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
