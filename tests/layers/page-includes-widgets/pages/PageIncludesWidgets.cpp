// Allowed: a page builds on the shared widgets and the core.
#include "pages/Page.h"
#include "session/CharacterSession.h"
#include "widgets/Art.h"
