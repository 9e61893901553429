/*
 * Declares devices as a plain command rather than a file command, since it takes no FILE; its
 * empty arguments string keeps the usage line to the name alone.
 */
#pragma once

#include "cli/CliCommand.h"

// vornictamsk-cli devices: one line per keyboard found.
class DevicesCommand : public CliCommand {
public:
    std::string_view name() const override { return "devices"; }
    std::string_view summary() const override { return "List the keyboards found, real and simulated"; }
    std::string_view arguments() const override { return ""; }
    std::string_view description() const override;
    int run(const std::vector<std::string>& args, CliContext& context) const override;
};
