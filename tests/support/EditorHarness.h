#pragma once

#include <QListWidget>
#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "shell/MainWindow.h"

namespace kestrava::testing {

// A main window over a temporary save folder, with messages recorded instead of shown.
class EditorHarness {
 public:
  explicit EditorHarness(bool debug_mode = false);
  // With options changed by adjust before the window is made (a folder dialog of the test's own).
  explicit EditorHarness(const std::function<void(MainWindowOptions&)>& adjust,
                         bool debug_mode = false);

  TempFolder& Folder() { return folder_; }
  MainWindow& Window() { return *window_; }
  fixtures::RecordingNotices& Presenter() { return presenter_; }

  // Shows the window and makes it active, so that focus changes behave as for a person, and
  // waits for the pages built after the first frame.
  void Show();
  // Selects file_name in the file list and double-clicks it.
  void LoadByDoubleClick(const QString& file_name);
  // Writes a fixture into the folder, re-reads the list and loads it.
  void WriteAndLoad(const std::string& file_name, const fixtures::FixtureSpec& spec);
  QString StatusText() const;
  // The folder the load page shows, as the user reads and copies it.
  QString ShownFolder() const;

  template <typename T>
  T* Find(const QString& name) const {
    return window_->findChild<T*>(name);
  }

 private:
  TempFolder folder_;
  fixtures::RecordingNotices presenter_;
  std::unique_ptr<MainWindow> window_;
  bool debug_mode_;
};

}  // namespace kestrava::testing
