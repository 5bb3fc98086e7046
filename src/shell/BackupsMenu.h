#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace kestrava {

class CharacterSession;
class Notices;

// The Options menu's backup items. "Restore from backup..." lists the loaded character's backups
// as they are each time it opens, newest first, each marked as older or newer than the character
// file; choosing one makes its bytes the character's as one unsaved, undo-able step. "Clear
// backups of this character (old#)" deletes them all once the user confirms how many.
class BackupsMenu final : public QObject {
  Q_OBJECT

 public:
  // Adds both items to options. window holds the boxes whose pending edits a restore commits
  // first; messages and questions go to notices.
  BackupsMenu(QMenu* options, QWidget* window, CharacterSession& session, Notices& notices);

  // What choosing the entry of backup number does.
  void Restore(int number);
  // What "Clear backups of this character (old#)" does.
  void Clear();

 signals:
  // A backup's bytes became the character's: the pages must show them.
  void Restored();

 private:
  // Enables the items for a loaded character; called as the Options menu opens.
  void UpdateItems();
  // Fills the restore menu with the backups as they are now; called as it opens.
  void ListEntries();

  QWidget* window_;
  CharacterSession& session_;
  Notices& notices_;
  QAction* clear_;
  QMenu* restore_;
};

}  // namespace kestrava
