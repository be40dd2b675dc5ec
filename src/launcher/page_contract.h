// The launcher's sections of the page's contract (in the browser's build only): the program's
// files and the entry points the page may call.
#pragma once

#include "platform/web/page_contract.h"

namespace launcher {

// "files": {"setup": "zr.def", "savedGame": "zr.tmp"}; "entryPoints": the page's name of each
// exported function, with its symbol ({"judgeFile": "karnolith_judge_file"}). A new entry point
// is one more row here.
platform::web::PageContract launcherPageContract();

}  // namespace launcher
