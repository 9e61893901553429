/*
 * Forwards both hook calls to a single process-wide provider held in an atomic pointer, so a
 * provider set on one thread is seen by calls on any other. With no provider set, both calls
 * return false.
 */
#include "device/KeyHook.h"

#include <atomic>

namespace {
std::atomic<KeyHookProvider*> installedProvider{nullptr};
}

void setKeyHookProvider(KeyHookProvider* provider) { installedProvider.store(provider); }

bool InstallHook(WindowHandle window)
{
    KeyHookProvider* provider = installedProvider.load();
    return provider != nullptr && provider->install(window);
}

bool UninstallHook()
{
    KeyHookProvider* provider = installedProvider.load();
    return provider != nullptr && provider->uninstall();
}
