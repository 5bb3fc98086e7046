#pragma once

#include <filesystem>
#include <ostream>

namespace kestrava {

// The commands that work on files rather than on a loaded character. Each returns the exit
// status; messages go to err.

// Compares two files field by field: exit 0 when their bytes are equal, 1 when they differ, 2
// when a file cannot be read.
int RunDiff(const std::filesystem::path& first, const std::filesystem::path& second, bool json,
            std::ostream& out, std::ostream& err);

// Lists the backups of a character file, newest first.
int RunBackups(const std::filesystem::path& file, bool json, std::ostream& out, std::ostream& err);

// Puts backup `number` in the place of the character file, saving as the editor's Save does:
// the current file is kept as the next backup first. A backup that cannot be read is refused
// and nothing is written.
int RunRestore(const std::filesystem::path& file, int number, std::ostream& out, std::ostream& err);

}  // namespace kestrava
