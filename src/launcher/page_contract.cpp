// The launcher's sections of the page's contract.
#include "launcher/page_contract.h"

#include "flow/brought_file.h"

namespace launcher {

platform::web::PageContract launcherPageContract() {
  const auto files = flow::playerFiles();
  platform::web::PageContract contract;
  contract.texts("files", {{files[0].part, files[0].name}, {files[1].part, files[1].name}})
      .texts("entryPoints", {{"judgeFile", "karnolith_judge_file"}});
  return contract;
}

}  // namespace launcher
