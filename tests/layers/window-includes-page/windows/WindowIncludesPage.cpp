// Must be refused: the tool windows and the pages do not know each other.
#include "pages/Page.h"
