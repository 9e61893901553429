#include "cli/DevicesCommand.h"

#include "device/CZelkHWI.h"
#include "device/KeyboardList.h"
#include "device/SimulatedKeyboard.h"

std::string_view DevicesCommand::description() const
{
    return "Lists every keyboard found, one per line, tab-separated: where it is (a hidraw node, or\n"
           "the simulated keyboard's state file), its USB IDs (vendor:product, 0000:0000 for the\n"
           "simulated keyboard), its firmware version (\"?\" when it can't be read, with the reason\n"
           "on standard error) and \"real\" or \"simulated\". Real keyboards come first.";
}

int DevicesCommand::run(const std::vector<std::string>& args, CliContext& context) const
{
    if (!args.empty()) return context.fail("Unexpected argument \"" + args.front() + "\" (see vornictamsk-cli devices --help)");
    for (const ListedKeyboard& keyboard : KeyboardList::list(context.device.simulator().statePath())) {
        context.out << EscapedText::fromBytes(keyboard.path) << '\t' << UsbIds::text(keyboard.id) << '\t'
                    << (keyboard.version.empty() && !keyboard.problem.empty() ? "?" : keyboard.version) << '\t'
                    << (keyboard.simulated ? "simulated" : "real") << '\n';
        if (!keyboard.problem.empty()) context.warn(keyboard.path + ": " + keyboard.problem);
    }
    return 0;
}
