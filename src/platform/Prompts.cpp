/*
 * Keeps the installed Prompts in a file-level pointer; current() falls back to one QtPrompts built
 * on first use.
 */
#include "platform/Prompts.h"

#include "platform/QtPrompts.h"

namespace {
Prompts* installed = nullptr;
}

Prompts& Prompts::current()
{
    static QtPrompts qtPrompts;
    return installed != nullptr ? *installed : qtPrompts;
}

Prompts* Prompts::install(Prompts* prompts)
{
    Prompts* previous = installed;
    installed = prompts;
    return previous;
}
