// Keeping the resident size near what is really in use, and what it holds out of core files.
#pragma once

namespace zelk {

/// Hands freed pages back to the system. The allocator would keep them for as long as one live block lies above.
void releaseFreedMemory();

/// Keeps the memory of this process, which holds passwords, out of core files and away from other processes of
/// the same user. The first thing that a program does.
void forbidCoreDumps();

}  // namespace zelk
