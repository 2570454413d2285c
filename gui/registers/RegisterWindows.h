#pragma once

namespace tcerj {

class WindowRegistry;

// Registers the windows of the registers and utilities built so far.
void registerRegisterWindows(WindowRegistry &registry);

} // namespace tcerj
