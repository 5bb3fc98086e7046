// Must be refused: a page knows nothing of the main window that assembles it.
#include "shell/MainWindow.h"
