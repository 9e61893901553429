#include "cli/CliTool.h"
#include "device/KeyHook.h"
