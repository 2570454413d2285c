#pragma once

namespace tcerj {

class WindowRegistry;

// Registers the windows of the relationship menu group built so far.
void registerRelationWindows(WindowRegistry &registry);

} // namespace tcerj
