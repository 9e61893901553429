#pragma once

#include "cli/FileCommand.h"

// vornictamsk-cli firmware FILE: sends a firmware file to the keyboard.
class FirmwareCommand : public FileCommand {
public:
    std::string_view name() const override { return "firmware"; }
    std::string_view summary() const override { return "Write the firmware file FILE into the keyboard"; }
    std::string_view description() const override;

protected:
    int runOnFile(const File& file, CliContext& context) const override;
};
