/*
 * Implements devices. It refuses any argument, works out which simulated state file to list
 * alongside the real keyboards, and prints one line per keyboard, followed by a warning for any
 * keyboard that reported a problem.
 */
#include "cli/DevicesCommand.h"

#include "device/CZelkHWI.h"
#include "device/KeyboardList.h"
#include "device/StateFile.h"

std::string_view DevicesCommand::description() const
{
    return "Lists every keyboard found, one per line, tab-separated: where it is (a hidraw node, or\n"
           "the simulated keyboard's state file), its USB IDs (vendor:product, 0000:0000 for the\n"
           "simulated keyboard), its firmware version (\"?\" when it can't be read, with the reason\n"
           "on standard error) and \"real\" or \"simulated\". Real keyboards come first.";
}

int DevicesCommand::run(const std::vector<std::string>& args, CliContext& context) const
{
    if (!args.empty())
        return context.fail("Unexpected argument \"" + args.front() + "\" (see vornictamsk-cli devices --help)");
    // The simulated keyboard the tool would use: its driver's state file, or the default one.
    const KeyboardDriverInfo driver = context.device.driverInfo();
    // A simulated driver with no path, or a real driver, falls back to the default state file.
    const std::filesystem::path simulated = driver.kind == KeyboardDriverInfo::Kind::Simulated && !driver.path.empty()
                                                ? std::filesystem::path(driver.path)
                                                : StateFile::defaultPath();
    for (const ListedKeyboard& keyboard : KeyboardList::list(simulated)) {
        // The path is escaped because node and file names may hold any bytes.
        context.out << EscapedText::fromBytes(keyboard.path) << '\t' << UsbIds::text(keyboard.id) << '\t'
                    << (keyboard.version.empty() && !keyboard.problem.empty() ? "?" : keyboard.version) << '\t'
                    << (keyboard.simulated ? "simulated" : "real") << '\n';
        // The warning follows its keyboard's line on the error stream, so standard output holds
        // only the table.
        if (!keyboard.problem.empty()) context.warn(keyboard.path + ": " + keyboard.problem);
    }
    return 0;
}
