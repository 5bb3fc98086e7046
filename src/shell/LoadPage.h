#pragma once

#include <QFrame>
#include <filesystem>
#include <functional>

class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace kestrava {

class Notices;
class WrappedLabel;

// The page the editor opens on: the save folder's characters, one of which the user loads.
class LoadPage final : public QFrame {
  Q_OBJECT

 public:
  // Asks for a folder, starting at the one shown; empty when the user cancelled.
  using FolderChooser =
      std::function<std::filesystem::path(QWidget* parent, const std::filesystem::path& start)>;

  explicit LoadPage(QWidget* parent);

  // The folder button's dialog; a folder dialog unless a test gives its own.
  void SetFolderChooser(FolderChooser chooser) { choose_folder_ = std::move(chooser); }

  // The demo characters installed with the editor (empty when none are), offered when no save
  // folder is known; on first use they are copied into copy, the user's own folder, and listed
  // from there. notices reports a copy that failed.
  void SetDemoSaves(const std::filesystem::path& installed, const std::filesystem::path& copy,
                    Notices& notices);
  // Shows folder and lists its save files; without a folder, says how to choose one.
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& Folder() const { return folder_; }
  // Reads the folder again, so that files saved under new names appear; keeps the selection.
  void Refresh();
  // The selected file name as shown (bytes that are no UTF-8 escaped), empty when none is
  // selected; SelectedFile is the file itself, empty when none is selected.
  QString SelectedName() const;
  std::filesystem::path SelectedFile() const;
  // Selects file in the list when it lies in the folder shown.
  void SelectFile(const std::filesystem::path& file);
  // Gives the list the focus, so that the arrow keys choose a character at once.
  void FocusList();
  QPushButton* LoadButton() const { return load_button_; }

 signals:
  void LoadRequested();
  // The user chose the folder now shown with the folder button.
  void FolderChosen();

 protected:
  // Enter anywhere on the page presses the default button, Load.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseFolder();
  void OpenDemoSaves();
  void FitPathHeight();
  // In the list's place while no folder is known: the way to choose one, and the demo.
  QWidget* MakeNoFolderNote();
  void ShowListOrNote();
  // The folder's path with its chooser, and the chosen name with the New and Load buttons.
  QLayout* MakePathRow();
  QLayout* MakeButtonRow();

  std::filesystem::path folder_;
  FolderChooser choose_folder_;
  std::filesystem::path demo_installed_;
  std::filesystem::path demo_copy_;
  Notices* notices_ = nullptr;
  QStackedWidget* list_place_;
  QListWidget* file_list_;
  QWidget* no_folder_note_;
  QPushButton* demo_button_;
  QToolButton* folder_button_;
  WrappedLabel* folder_label_;
  QLineEdit* name_box_;
  QPushButton* load_button_;
};

}  // namespace kestrava
