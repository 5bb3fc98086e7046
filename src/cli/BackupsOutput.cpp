/*
 * Prints a list of backups as lines for a reader or as one JSON object for scripts, both in the
 * order the list has. The lines give local time and pass names through PlainText; the JSON gives
 * UTC and leaves the text to JsonWriter.
 */
#include "cli/BackupsOutput.h"

#include <iomanip>

#include "cli/Json.h"
#include "files/PathText.h"

namespace kestrava {

void WriteBackupsText(const BackupList& list, std::ostream& out) {
  if (list.backups.empty()) {
    out << "No backups.\n";
    return;
  }
  for (const Backup& backup : list.backups) {
    // The width holds for the number alone, which is padded on the left: 7 takes five columns.
    out << std::setw(5) << backup.number << "  " << LocalTimeText(backup.modified) << "  "
        << PlainText(PathToUtf8(backup.file.filename()))
        << (backup.newer_than_current ? "  (newer than the character file)" : "") << '\n';
  }
}

void WriteBackupsJson(const BackupList& list, std::ostream& out) {
  JsonWriter json(out);
  json.BeginObject();
  json.Key("backups");
  json.BeginArray();
  for (const Backup& backup : list.backups) {
    json.BeginObject();
    json.Key("number");
    json.Number(static_cast<std::uint64_t>(backup.number));
    json.Key("file");
    json.String(PathToUtf8(backup.file.filename()));
    json.Key("path");
    json.String(PathToUtf8(backup.file));
    json.Key("modified");
    json.String(UtcTimeText(backup.modified));
    json.Key("newerThanFile");
    json.Bool(backup.newer_than_current);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  out << '\n';
}

}  // namespace kestrava
