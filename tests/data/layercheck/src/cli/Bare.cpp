#include "cli/CliTool.h"
#include "EscapedText.h"
