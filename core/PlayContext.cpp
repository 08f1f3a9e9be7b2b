/*
 * Keeps a non-owning pointer to the current context, null until set.
 */
#include "core/PlayContext.h"

namespace {
PlayContext* g_current = nullptr;
}

PlayContext* PlayContext::Current() { return g_current; }
void PlayContext::SetCurrent(PlayContext* context) { g_current = context; }
