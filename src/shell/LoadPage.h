#pragma once

#include <QFrame>
#include <filesystem>

class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kestrava {

// The page the editor opens on: the save folder's characters, one of which the user loads.
class LoadPage final : public QFrame {
  Q_OBJECT

 public:
  explicit LoadPage(QWidget* parent);

  // Shows folder and lists its save files.
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& Folder() const { return folder_; }
  // Reads the folder again, so that files saved under new names appear; keeps the selection.
  void Refresh();
  // The selected file name, empty when none is selected.
  QString SelectedName() const;
  void SelectName(const QString& name);
  QPushButton* LoadButton() const { return load_button_; }

 signals:
  void LoadRequested();

 protected:
  // Enter anywhere on the page presses the default button, Load.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The folder's path with its chooser, and the chosen name with the New and Load buttons.
  QLayout* MakePathRow();
  QLayout* MakeButtonRow();

  std::filesystem::path folder_;
  QListWidget* file_list_;
  QLabel* folder_label_;
  QLineEdit* name_box_;
  QPushButton* load_button_;
};

}  // namespace kestrava
