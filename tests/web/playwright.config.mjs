// The page's tests: Debian's chromium driven by Playwright, on the bundle in build-web/dist
// served by the project's own server. Run by tools/dev.sh test (or npx playwright test here).
import { defineConfig } from "@playwright/test";
import { chromiumPath } from "./support/chromium.mjs";

const port = Number(process.env.KARNOLITH_WEB_PORT ?? 8765);

export default defineConfig({
  testDir: ".",
  testMatch: "*.test.mjs",
  timeout: 60_000,
  workers: Number(process.env.KARNOLITH_WEB_WORKERS ?? 2),
  reporter: [["list"]],
  outputDir: "../../build-web/test-results",
  webServer: {
    command: `node ../../tools/web_server.mjs ../../build-web/dist ${port}`,
    url: `http://127.0.0.1:${port}/`,
    reuseExistingServer: false,
    stdout: "ignore",
  },
  use: {
    baseURL: `http://127.0.0.1:${port}/`,
    browserName: "chromium",
    // Playwright passes --no-sandbox itself where the sandbox is off: only root needs that.
    chromiumSandbox: process.getuid?.() !== 0,
    launchOptions: { executablePath: chromiumPath() },
    viewport: { width: 800, height: 640 },
  },
});
