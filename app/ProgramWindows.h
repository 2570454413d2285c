#pragma once

namespace tcerj {

class WindowRegistry;

// Registers the factories of every window built so far. Each area adds its
// own registration call here (static registration objects would be dropped by
// the linker from a static library).
void registerProgramWindows(WindowRegistry &registry);

} // namespace tcerj
