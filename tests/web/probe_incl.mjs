import { chromium } from "@playwright/test";
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", chromiumSandbox: false });
for (let r = 0; r < 3; r++) {
const context = await browser.newContext();
const page = await context.newPage();
const client = await context.newCDPSession(page);
await client.send("Profiler.enable");
await client.send("Profiler.setSamplingInterval", { interval: 50 });
await client.send("Profiler.start");
await page.goto("http://127.0.0.1:8799/");
await page.waitForFunction(() => window.karnolith && window.karnolith.firstFrameMs() !== null);
const { profile } = await client.send("Profiler.stop");
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map(); for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const incl = new Map();
profile.samples.forEach((id, i) => { const dt = profile.timeDeltas[i] || 0; const seen = new Set(); for (let n = id; n !== undefined; n = parent.get(n)) { const k = byId.get(n).callFrame.functionName; if (seen.has(k)) continue; seen.add(k); incl.set(k, (incl.get(k) || 0) + dt); } });
const pick = (re) => [...incl.entries()].filter(([k]) => re.test(k)).map(([k, v]) => `${(v / 1000).toFixed(1)}`).join("/");
console.log("first", (await page.evaluate(() => window.karnolith.firstFrameMs())).toFixed(0), "main", pick(/^main$/), "present", pick(/presentIfChanged/), "startUp", pick(/^flow::startUp/));
await context.close();
}
await browser.close();
