/*
 * Keeps one table, shared by the whole process, from handle numbers to receivers. add numbers each
 * window from a counter that only grows; remove drops its entry, and find looks it up.
 */
#include "platform/WindowRegistry.h"

#include <unordered_map>

namespace {
WindowHandle lastHandle = 0;

std::unordered_map<WindowHandle, WindowMessageReceiver*>& windows()
{
    static std::unordered_map<WindowHandle, WindowMessageReceiver*> table;
    return table;
}
}  // namespace

WindowHandle WindowRegistry::add(WindowMessageReceiver* window)
{
    // Pre-increment, so the first handle is 1 and 0 is never handed out.
    const WindowHandle handle = ++lastHandle;
    windows()[handle] = window;
    return handle;
}

void WindowRegistry::remove(WindowHandle handle) { windows().erase(handle); }

WindowMessageReceiver* WindowRegistry::find(WindowHandle handle)
{
    const auto it = windows().find(handle);
    return it == windows().end() ? nullptr : it->second;
}
