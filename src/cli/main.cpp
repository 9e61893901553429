/*
 * Runs the command line against one device, with progress drawn on stderr only when it is a
 * terminal; the device is destroyed before finish closes any open bar.
 */
#include "cli/CliTool.h"
#include "cli/TerminalProgressBar.h"
#include "device/CZelkHWI.h"
#include "device/MessageSink.h"

#include <unistd.h>
#include <iostream>

int main(int argc, char** argv)
{
    TerminalProgressBar progress(std::cerr, ::isatty(STDERR_FILENO) == 1);
    setMessageSink(&progress);
    int status = 0;
    {
        CZelkHWI device;
        status = runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, device);
    }
    progress.finish();
    setMessageSink(nullptr);
    return status;
}
