// Must be refused: reading and saving files stands beside the record, not on it.
#include "files/SaveFile.h"
#include "image/SaveImage.h"
#include "record/Record.h"
