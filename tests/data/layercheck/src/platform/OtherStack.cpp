#include "device/KeyHook.h"
#include "cli/CliTool.h"
