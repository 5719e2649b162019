#pragma once
// The built-in Lua texts the runtime runs at start-up and at close.

// Defines New, CallFromField, CallOnField, MakeState and ClearInstances over
// the object registry __REFS, and makes __REFS[0] for "no state".
extern const char* const kBootstrapChunk;
// Drops __REFS, collects, and prints how much memory that released.
extern const char* const kCloseChunk;
