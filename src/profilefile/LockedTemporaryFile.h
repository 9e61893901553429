#pragma once

#include <string>

// The temporary file that a save writes before it takes the place of the file being saved:
// ".<file name>.<eight hex digits>.tmp" in the same folder. The save holds a lock (flock) on it
// for as long as it exists, so another save can tell a temporary in use from one that a killed
// save left behind: the lock ends with the process that held it.
class LockedTemporaryFile {
public:
    LockedTemporaryFile() = default;
    ~LockedTemporaryFile();
    LockedTemporaryFile(const LockedTemporaryFile&) = delete;
    LockedTemporaryFile& operator=(const LockedTemporaryFile&) = delete;

    // Creates a new, empty temporary beside `target` under a name no other file has, and locks
    // it. The umask applies to its permissions, as it would to a file saved the plain way.
    bool create(const std::string& target);
    // Removes what earlier saves of `target` left behind when they were killed: files of the
    // temporary pattern for that name, owned by this user, that no running save holds locked.
    static void removeLeftovers(const std::string& target);

    int descriptor() const { return fd_; }
    const std::string& name() const { return name_; }
    // Removes the file (not needed once it was renamed) and gives up the lock.
    void remove();
    // Gives up the lock; the file stays under whatever name it has now.
    void close();

private:
    static std::string prefixOf(const std::string& target);
    static bool isTemporaryName(const std::string& name, const std::string& prefix);
    static void removeIfLeftOver(const std::string& name);

    int fd_ = -1;
    std::string name_;
};
