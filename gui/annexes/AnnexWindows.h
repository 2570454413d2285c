#pragma once

namespace tcerj {

class WindowRegistry;

// Registers the windows of the annex menu group built so far.
void registerAnnexWindows(WindowRegistry &registry);

} // namespace tcerj
