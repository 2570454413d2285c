#pragma once

namespace tcerj {

class WindowRegistry;

// Registers the windows of the relationship menu group built so far and the
// entity and destination lookups.
void registerRelationWindows(WindowRegistry &registry);

} // namespace tcerj
