#include "tests/support/FailingAllocations.h"
