#include "EscapedText.h"
#include "cli/CliTool.h"
