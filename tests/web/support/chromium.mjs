// Debian's chromium: the first `chromium` on PATH, else /usr/bin/chromium (Playwright's own
// browser download is never used).
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";

export function chromiumPath() {
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    const candidate = join(folder || ".", "chromium");
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  return "/usr/bin/chromium";
}
