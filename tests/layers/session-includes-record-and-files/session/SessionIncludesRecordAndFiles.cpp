// Allowed: the session stands on both the record and the files, and on what is below them.
#include "base/Notices.h"
#include "files/SaveFile.h"
#include "image/SaveImage.h"
#include "record/Record.h"
#include "session/CharacterSession.h"
