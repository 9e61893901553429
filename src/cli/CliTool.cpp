#include "cli/CliTool.h"

#include "cli/CheckCommand.h"
#include "cli/CommandDispatcher.h"
#include "cli/DescribeCommand.h"
#include "cli/DevicesCommand.h"
#include "cli/EncodeCommand.h"
#include "cli/FirmwareCommand.h"
#include "cli/NewCommand.h"
#include "cli/ReadCommand.h"
#include "cli/TerminalProgressBar.h"
#include "cli/VersionCommand.h"
#include "cli/WriteCommand.h"

#include <new>

namespace {

// Every command of the tool, in the order its help lists them.
CommandDispatcher makeDispatcher()
{
    CommandDispatcher dispatcher;
    dispatcher.add(std::make_unique<VersionCommand>());
    dispatcher.add(std::make_unique<NewCommand>());
    dispatcher.add(std::make_unique<DescribeCommand>());
    dispatcher.add(std::make_unique<EncodeCommand>());
    dispatcher.add(std::make_unique<CheckCommand>());
    dispatcher.add(std::make_unique<WriteCommand>());
    dispatcher.add(std::make_unique<ReadCommand>());
    dispatcher.add(std::make_unique<FirmwareCommand>());
    dispatcher.add(std::make_unique<DevicesCommand>());
    return dispatcher;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CZelkHWI& device)
{
    CliContext context{out, err, device, TerminalProgressBar::kWindow};
    // Loading reports a lack of memory itself; anywhere else it still ends as a failure of the
    // command, with its message, rather than as an abort.
    try {
        return makeDispatcher().dispatch(args, context);
    } catch (const std::bad_alloc&) {
        return context.fail("Not enough memory");
    }
}
