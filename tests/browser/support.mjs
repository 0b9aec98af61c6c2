// What the browser tests share: the page served from the web build on loopback, and the
// system's Chromium driven by Playwright (never a downloaded browser).
import { createServer } from "node:http";
import { spawn, execFileSync } from "node:child_process";
import { readFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, extname, normalize } from "node:path";
import { chromium } from "playwright-core";

export const PAGE_DIR = process.env.PIM_WEB_PAGE || new URL("../../build/web/page", import.meta.url).pathname;

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".ttf": "font/ttf",
                ".data": "application/octet-stream" };

// The page's folder over HTTP on 127.0.0.1; `extra` answers paths of a test's own first.
export async function servePage(extra = {}) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (extra[path]) return extra[path](request, response);
    const file = normalize(join(PAGE_DIR, path === "/" ? "index.html" : path));
    if (!file.startsWith(PAGE_DIR)) return response.writeHead(403).end();
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                                "Cache-Control": "no-store" }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((r) => server.close(r)) };
}

// Headless Chromium of the system, on a profile of its own, talking to loopback only.
// `trust`: a CA certificate (PEM file) it trusts besides the system's, as an anchor in the
// certificate store of its own home folder; no check is turned off.
export async function launchBrowser({ trust } = {}) {
  const profile = await mkdtemp(join(tmpdir(), "pimapp-chromium-"));
  const env = { ...process.env };
  if (trust) {
    env.HOME = profile;
    const store = `sql:${join(profile, ".pki", "nssdb")}`;
    execFileSync("mkdir", ["-p", join(profile, ".pki", "nssdb")]);
    execFileSync("certutil", ["-d", store, "-N", "--empty-password"]);
    execFileSync("certutil", ["-d", store, "-A", "-t", "C,,", "-n", "pimapp-service", "-i", trust]);
  }
  const context = await chromium.launchPersistentContext(join(profile, "chromium"), {
    env,
    executablePath: process.env.PIM_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    viewport: { width: 1280, height: 720 },
    locale: "en-US",
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
  });
  return {
    context,
    profile,
    async close() {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// A page of the app that records what its console and uncaught errors said.
export async function openApp(context, url, page = undefined) {
  page = page ?? (await context.newPage());
  const log = [];
  const errors = [];
  page.on("console", (message) => {
    log.push(message.text());
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(url);
  return { page, log, errors };
}

// Waits until a console line matches `pattern`.
export async function waitForLine(app, pattern, timeout = 60000) {
  const found = () => app.log.find((line) => pattern.test(line));
  await app.page.waitForFunction(() => true);
  const start = Date.now();
  while (!found()) {
    if (Date.now() - start > timeout) throw new Error(`No console line like ${pattern}; the last: ${app.log.slice(-15).join("\n")}`);
    await new Promise((r) => setTimeout(r, 100));
  }
  return found();
}

// A loopback port that nothing listens on: a service that is not there.
export async function closedPort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// The page's settings script: the service's addresses as the app reads them, and maybe a
// script to play (`script`, in the format of the desktop's --script).
export function configScript(environment, script = undefined) {
  return (request, response) =>
    response.writeHead(200, { "Content-Type": "text/javascript", "Cache-Control": "no-store" })
      .end(`window.PimAppConfig = ${JSON.stringify({ environment, script })};`);
}

// How many pixels of two PNG pictures (as bytes) differ by more than `tolerance` in a
// channel, inside `rect` ({x, y, width, height}, default all), counted by the page.
export async function pixelsDiffering(page, a, b, rect = null, tolerance = 48) {
  return page.evaluate(async ({ a, b, rect, tolerance }) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const c = canvas.getContext("2d");
      c.drawImage(bitmap, 0, 0);
      const r = rect || { x: 0, y: 0, width: bitmap.width, height: bitmap.height };
      return c.getImageData(r.x, r.y, r.width, r.height).data;
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.length !== q.length) return Infinity;
    let differing = 0;
    for (let i = 0; i < p.length; i += 4)
      if (Math.abs(p[i] - q[i]) > tolerance || Math.abs(p[i + 1] - q[i + 1]) > tolerance ||
          Math.abs(p[i + 2] - q[i + 2]) > tolerance) ++differing;
    return differing;
  }, { a: a.toString("base64"), b: b.toString("base64"), rect, tolerance });
}

// Errors the page threw and did not catch, and console errors other than the browser's
// own note of a failed request (which the app handles: that is its offline road).
export function uncaught(app) {
  return app.errors.filter((e) => !/^Failed to load resource/.test(e));
}

const SERVICE = process.env.PIM_SERVICE_BINARY ||
  new URL("../../build/release-tests/service/pimapp-service", import.meta.url).pathname;

// The reference service on loopback ports of its own, with a fresh database, answering
// pages of `origin`. Its development authority is written to `ca`.
export async function startService(origin) {
  const data = await mkdtemp(join(tmpdir(), "pimapp-service-"));
  const ca = join(data, "ca.pem");
  const service = spawn(SERVICE, ["--host", "127.0.0.1", "--port", "0", "--probe-port", "0", "--data-dir", data,
                                  "--ca-out", ca, "--hash-ops", "1", "--hash-mem-kib", "8", "--web-origins", origin],
                        { stdio: ["ignore", "ignore", "pipe"] });
  const lines = [];
  const listening = await new Promise((resolve, reject) => {
    let text = "";
    service.stderr.on("data", (chunk) => {
      text += chunk;
      lines.push(...String(chunk).split("\n").filter(Boolean));
      const found = /listening on https:\/\/([^/]+)\/\S* probe on (http:\/\/\S+)/.exec(text);
      if (found) resolve({ host: found[1], probe: found[2] });
    });
    service.on("exit", (code) => reject(new Error(`pimapp-service ended (${code}): ${text}`)));
  });
  return {
    ...listening, ca, lines,
    environment: { PIMAPP_PRODUCTION_HOST: listening.host, PIMAPP_DEVELOPMENT_HOST: listening.host,
                   PIMAPP_PROBE_URL: listening.probe },
    async stop() {
      service.kill("SIGTERM");
      await new Promise((resolve) => service.once("exit", resolve));
      await rm(data, { recursive: true, force: true });
    },
  };
}

// The tab going to the background and back, as the browser tells a page.
export async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The login of the desktop's road (until the splash ends every panel is up), then a tap on
// the dog.
export const LOGIN = `
wait 5
wait for PimApp/PimAppUI/LoginPanel/PanelLogin/UserName
wait 0.6
tap PimApp/PimAppUI/LoginPanel/PanelLogin/UserName
type demo
tap PimApp/PimAppUI/LoginPanel/PanelLogin/Password
type demo-pim-2024
tap PimApp/PimAppUI/LoginPanel/PanelLogin/LoginButton
wait for PimApp/PimAppUI/TrophiesPanel/PanelTrophies/CloseButton
wait 1.5
tap PimApp/PimAppUI/TrophiesPanel/PanelTrophies/CloseButton
wait for Scroll View/Picture/dog
tap Scroll View/Picture/dog
wait 1
`;
