// Keeping the resident size near what is really in use.
#pragma once

namespace zelk {

/// Hands freed pages back to the system. The allocator would keep them for as long as one live block lies above.
void releaseFreedMemory();

}  // namespace zelk
