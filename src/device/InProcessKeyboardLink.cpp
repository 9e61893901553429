/*
 * Holds the simulated keyboard's storage, firmware and wire as members, so transport never fails
 * and always returns the same wire. hold takes the state-file lock before telling storage the
 * caller holds it, and release undoes these in reverse.
 */
#include "device/InProcessKeyboardLink.h"

// storage_ is built from statePath_, which is declared before it and so already set.
InProcessKeyboardLink::InProcessKeyboardLink(std::filesystem::path statePath)
    : statePath_(std::move(statePath)), storage_(statePath_)
{
}

HidTransport* InProcessKeyboardLink::transport(std::string&) { return &wire_; }

bool InProcessKeyboardLink::hold(std::chrono::milliseconds patience, std::string& error)
{
    if (!lock_.acquire(statePath_, patience, error)) return false;
    storage_.setLockHeldByCaller(true);
    return true;
}

void InProcessKeyboardLink::release()
{
    storage_.setLockHeldByCaller(false);
    lock_.release();
}
