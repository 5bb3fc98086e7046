#pragma once

#include <string>

#include "base/Notices.h"
#include "cli/Edits.h"
#include "session/CharacterSession.h"

namespace kestrava {

// Commits the edit through the session as the editor's page would; a name edit renames the
// character, and the save then gives it a file of that name. A field takes no more characters
// than its box on the page holds, and the name only characters with a Windows-1252 code. Whatever
// the editor would show for a refused edit, a message or a status text, went to notices. The record
// may have changed even when the edit was not accepted, so such an edit must never be saved.
EditOutcome ApplyEdit(const Edit& edit, CharacterSession& session, Notices& notices);

}  // namespace kestrava
