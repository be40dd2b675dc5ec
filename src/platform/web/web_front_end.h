// The page: the browser's front end of the virtual PC, as the launcher creates it.
#pragma once

#include <memory>

#include "platform/front_end.h"
#include "platform/web/page_contract.h"

namespace platform::web {

// Shows the PC on the page's canvas and feeds it the page's input; keeps the files in the
// browser. The program suspends (Asyncify) while it waits, so the page stays responsive. It
// hands the page its contract at once: its own sections and the launcher's
// `launcherSections` (the files, the entry points).
std::unique_ptr<platform::FrontEnd> makeWebFrontEnd(const PageContract& launcherSections);

}  // namespace platform::web
