// The web build's figures, each beside the native build's in the same run:
//   node bench/web/page_bench.mjs [NATIVE_BUILD]   (default build/bench: pimapp and render_bench)
// - what the page downloads, gzip-compressed (aim: under 3 MB);
// - navigation to the first frame of the game, against `pimapp --headless --offline`
//   from its start to the same frame;
// - the work of a busy game frame (a tap every third of a second, as render_bench taps),
//   median and p99, against render_bench's game frame (SDL's software renderer, offscreen);
// - the tab's CPU at rest in the game over 10 s (aim: under 10% of a core).
import { spawn } from "node:child_process";
import { readFile, readdir, writeFile, mkdtemp, rm } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import { join } from "node:path";
import { tmpdir } from "node:os";
import { servePage, launchBrowser, openApp, waitForLine, configScript, PAGE_DIR }
  from "../../tests/browser/support.mjs";

const NATIVE = process.argv[2] || new URL("../../build/bench", import.meta.url).pathname;
const CREATURES = [{ x: 300, y: 580 }, { x: 700, y: 540 }, { x: 1060, y: 410 }];
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

async function downloadSize() {
  let raw = 0;
  let gzip = 0;
  for (const name of await readdir(PAGE_DIR)) {
    if (name.startsWith(".") || name === "host.html") continue;
    const bytes = await readFile(join(PAGE_DIR, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

// Milliseconds from the start of `pimapp --headless --offline` to its game scene's first frame.
async function nativeToGame() {
  const folder = await mkdtemp(join(tmpdir(), "pimapp-bench-"));
  const script = join(folder, "script.txt");
  await writeFile(script, "wait for Scroll View/Picture/dog\nwait 1\nquit\n");
  const start = performance.now();
  const app = spawn(join(NATIVE, "app", "pimapp"), ["--headless", "--offline", "--script", script],
                    { env: { ...process.env, PIMAPP_DATA_DIR: folder }, stdio: ["ignore", "pipe", "pipe"] });
  const ms = await new Promise((resolve, reject) => {
    let text = "";
    const look = (chunk) => {
      text += chunk;
      if (/Set normal/.test(text)) resolve(performance.now() - start);
    };
    app.stdout.on("data", look);
    app.stderr.on("data", look);
    app.on("close", () => reject(new Error(`pimapp ended before its game: ${text.slice(-500)}`)));
  });
  await new Promise((resolve) => (app.exitCode !== null ? resolve() : app.once("close", resolve)));
  await rm(folder, { recursive: true, force: true });
  return ms;
}

async function nativeFrame() {
  const bench = spawn(join(NATIVE, "bench", "render_bench"), [], { stdio: ["ignore", "pipe", "inherit"] });
  let text = "";
  bench.stdout.on("data", (chunk) => (text += chunk));
  await new Promise((resolve) => bench.once("exit", resolve));
  const found = /game frame .*median ([\d.]+) ms, p99 ([\d.]+) ms/.exec(text);
  if (!found) throw new Error(`render_bench said: ${text}`);
  return { median: Number(found[1]), p99: Number(found[2]) };
}

// CPU seconds of every process of the browser on `profile`.
async function browserCpu(profile) {
  let ticks = 0;
  for (const pid of await readdir("/proc")) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      const command = await readFile(`/proc/${pid}/cmdline`, "utf8");
      if (!command.includes(profile)) continue;
      const fields = (await readFile(`/proc/${pid}/stat`, "utf8")).split(") ")[1].split(" ");
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {}
  }
  return ticks / 100;
}

const server = await servePage({ "/pimapp-config.js": configScript({ PIMAPP_OFFLINE: "1" }) });
const browser = await launchBrowser();
const started = performance.now();
const app = await openApp(browser.context, `${server.url}/`);
await app.page.waitForFunction(() => typeof PimWeb !== "undefined" && PimWeb.frameMs.length > 0, null, { polling: 10 });
const tabToFirst = performance.now() - started;
await waitForLine(app, /Set normal/);
const tabToGame = performance.now() - started;

await app.page.waitForTimeout(2000);
await app.page.evaluate(() => (PimWeb.frameMs.length = 0));
for (let i = 0; i < 18; ++i) {
  const at = CREATURES[i % 3];
  await app.page.mouse.click(at.x, at.y);
  await app.page.waitForTimeout(333);
}
const frames = await app.page.evaluate(() => PimWeb.frameMs.slice());
await app.page.waitForTimeout(5000);
const profile = browser.profile;
const cpuStart = await browserCpu(profile);
const wallStart = performance.now();
await app.page.waitForTimeout(10000);
const idle = (await browserCpu(profile) - cpuStart) / ((performance.now() - wallStart) / 1000);
await browser.close();
await server.close();

const size = await downloadSize();
const nativeGame = await nativeToGame();
const native = await nativeFrame();
const tab = { median: quantile(frames, 0.5), p99: quantile(frames, 0.99) };
console.log(`download: ${(size.gzip / 1e6).toFixed(2)} MB gzip (${(size.raw / 1e6).toFixed(2)} MB raw)`);
console.log(`navigation to the app's first frame (downloaded, compiled, started): ${(tabToFirst / 1000).toFixed(2)} s`);
console.log(`navigation to the game's first frame: ${(tabToGame / 1000).toFixed(2)} s in the tab, ` +
            `${(nativeGame / 1000).toFixed(2)} s headless: ${(tabToGame / nativeGame).toFixed(1)}x ` +
            `(the tab plays the splash's 5 s in real time, the headless run as fast as it can)`);
console.log(`busy game frame (${frames.length} frames): median ${tab.median.toFixed(2)} ms, p99 ${tab.p99.toFixed(2)} ms ` +
            `in the tab; native ${native.median} / ${native.p99} ms: ${(tab.median / native.median).toFixed(1)}x and ` +
            `${(tab.p99 / native.p99).toFixed(1)}x`);
console.log(`the tab at rest in the game: ${(idle * 100).toFixed(1)}% of a core (all its processes)`);
