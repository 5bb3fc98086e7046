#include "cli/FileCommands.h"

#include "cli/BackupsOutput.h"
#include "cli/Cli.h"
#include "cli/DiffOutput.h"
#include "cli/Json.h"
#include "files/Backups.h"
#include "files/PathText.h"
#include "files/SaveFile.h"
#include "session/PeekFileLayout.h"

namespace kestrava {

// diff's own statuses, as diff(1) has them.
constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitTrouble = 2;

int RunDiff(const std::filesystem::path& first, const std::filesystem::path& second, bool json,
            std::ostream& out, std::ostream& err) {
  SaveImage images[2];
  const std::filesystem::path* files[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    ReadResult read = ReadSaveFile(*files[i]);
    if (!read.ok()) {
      err << read.error << '\n';
      return kExitTrouble;
    }
    images[i].Assign(std::move(read.bytes));
  }
  const ImageDifferences differences = CompareImages(images[0], images[1]);
  if (json) {
    WriteDiffJson(differences, out);
  } else {
    WriteDiffText(differences, out);
  }
  return differences.Equal() ? kExitSame : kExitDifferent;
}

int RunBackups(const std::filesystem::path& file, bool json, std::ostream& out, std::ostream& err) {
  const BackupList list = ListBackups(file);
  if (!list.error.empty()) {
    err << list.error << '\n';
    return kExitRefused;
  }
  if (json) {
    WriteBackupsJson(list, out);
  } else {
    WriteBackupsText(list, out);
  }
  return kExitDone;
}

int RunRestore(const std::filesystem::path& file, int number, std::ostream& out,
               std::ostream& err) {
  // Only a character of the editable layout is replaced, and only by one.
  if (const std::optional<FileLayout> layout = PeekFileLayout(file);
      layout && !layout->Editable()) {
    err << ReadOnlyStatement(PathToUtf8(file.filename()), *layout) << " Nothing was written.\n";
    return kExitRefused;
  }
  const ReadResult backup = ReadBackup(file, number);
  if (!backup.ok()) {
    err << backup.error << " Nothing was written.\n";
    return kExitRefused;
  }
  if (const FileLayout layout = ReadLayout(backup.bytes); !layout.Editable()) {
    err << ReadOnlyStatement(PathToUtf8(BackupFileName(SavedFile(file), number).filename()), layout)
        << " Nothing was written.\n";
    return kExitRefused;
  }
  // The name stays, so this is a save over the file as it stands, with a backup of it.
  const SaveOutcome outcome = SaveCharacter(file, {}, {}, backup.bytes);
  if (!outcome.ok) {
    err << outcome.message << '\n';
    return kExitRefused;
  }
  if (!outcome.message.empty()) err << outcome.message << '\n';
  out << PlainText(PathToUtf8(BackupFileName(SavedFile(file), number).filename()))
      << " restored to " << PlainText(PathToUtf8(outcome.written));
  if (outcome.backup) {
    out << " (previous file kept as " << PlainText(PathToUtf8(outcome.backup->filename())) << ")";
  }
  out << '\n';
  return kExitDone;
}

}  // namespace kestrava
