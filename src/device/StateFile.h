#pragma once

#include "device/KeyboardState.h"

#include <filesystem>
#include <optional>
#include <string>

// The file that keeps the simulated keyboard's memory between runs (format: StateFileFormat).
class StateFile {
public:
    explicit StateFile(std::filesystem::path path) : path_(std::move(path)) {}

    // $XDG_STATE_HOME/vornictamsk/keyboard.state; when XDG_STATE_HOME is unset, empty or not
    // an absolute path, ~/.local/state takes its place.
    static std::filesystem::path defaultPath();

    const std::filesystem::path& path() const { return path_; }

    // What the keyboard holds. No file at all is an empty keyboard that was never written. A
    // file that exists but is not a regular file, can't be read, is too large, damaged or cut
    // off gives nothing, and `problem` (when given) says why in one line. Never blocks on a
    // pipe or device node.
    std::optional<KeyboardState> load(std::string* problem = nullptr) const;

    // Replaces the file as a whole (temporary file in the same folder, then rename), so a
    // reader sees the old or the new state, never a mixture. Creates the folder if needed. On
    // failure the old file is left as it was and `problem` (when given) says why.
    bool save(const KeyboardState& state, std::string* problem = nullptr) const;

private:
    std::filesystem::path path_;
};
