#pragma once
// Must be refused: the record knows nothing of the session built on it.
#include "record/Record.h"
#include "session/CharacterSession.h"
