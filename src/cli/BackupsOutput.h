#pragma once

#include <ostream>

#include "files/Backups.h"

namespace kestrava {

// One line a backup, newest first: its number, local time and file name, and a mark on a backup
// written later than the character file itself; "No backups." when there are none.
void WriteBackupsText(const BackupList& list, std::ostream& out);

// The same as one JSON object: {"backups":[{"number":..,"file":..,"path":..,"modified":..,
// "newerThanFile":..}]}, the time in UTC.
void WriteBackupsJson(const BackupList& list, std::ostream& out);

}  // namespace kestrava
