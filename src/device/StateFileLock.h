#pragma once

#include <chrono>
#include <filesystem>
#include <string>

// An advisory lock (flock) on the lock file beside a state file, "<state file>.lock". The state
// file itself can't carry the lock: every save puts a new file in its place. Every holder opens
// the lock file anew, so two holders exclude each other whether they are two processes or two
// keyboard objects of one process. The kernel drops the lock when its holder ends in any way,
// so a killed process never leaves the keyboard locked.
class StateFileLock {
public:
    StateFileLock() = default;  // holds nothing
    ~StateFileLock() { release(); }
    StateFileLock(StateFileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    StateFileLock& operator=(StateFileLock&& other) noexcept;
    StateFileLock(const StateFileLock&) = delete;
    StateFileLock& operator=(const StateFileLock&) = delete;

    static std::filesystem::path lockPathOf(const std::filesystem::path& statePath);

    // Takes the lock of `statePath`, creating its folder and lock file when needed, waiting
    // for another holder at most `patience`. False, with `problem` saying why in one line, when
    // the lock file can't be opened or the other holder keeps it longer.
    bool acquire(const std::filesystem::path& statePath, std::chrono::milliseconds patience, std::string& problem);

    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};
