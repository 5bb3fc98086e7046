#pragma once
// Must be refused: the byte image knows nothing of the record built on it.
#include "base/OneBased.h"
#include "record/Header.h"
