// What goes wrong around the tab: a refused microphone, a service that never answers, a
// reply that is a web page. The road goes on, the page keeps running, and nothing the
// page throws goes uncaught.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { createServer as createTlsServer } from "node:https";
import { execFileSync } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { servePage, launchBrowser, openApp, waitForLine, closedPort, configScript, uncaught } from "./support.mjs";

const closing = [];
after(async () => {
  for (const close of closing.reverse()) await close();
});

async function listen(server) {
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  closing.push(() => new Promise((resolve) => {
    server.closeAllConnections?.();
    server.close(resolve);
  }));
  return server.address().port;
}

async function play(environment, script, { trust } = {}) {
  const page = await servePage({ "/pimapp-config.js": configScript(environment, script) });
  closing.push(page.close);
  const browser = await launchBrowser({ trust });
  closing.push(browser.close);
  return openApp(browser.context, `${page.url}/`);
}

const RECORD = `
wait for Scroll View/Picture/dog
key right 1.5
wait 1.5
tap Modes/03 Record
wait 1
tap Scroll View/Picture/frog/Rec/RecPanel/RecButton
wait 2
tap Scroll View/Picture/frog/Rec/RecPanel/RecButton
wait 1
tap Modes/01 Normal
wait 0.5
tap Scroll View/Picture/frog
wait 1
`;

test("a refused microphone is told once, and the game plays on", { timeout: 120000 }, async () => {
  const nowhere = `127.0.0.1:${await closedPort()}`;
  const app = await play({ PIMAPP_PRODUCTION_HOST: nowhere, PIMAPP_DEVELOPMENT_HOST: nowhere,
                           PIMAPP_PROBE_URL: `http://${nowhere}/` }, RECORD);
  await waitForLine(app, /Script done/);
  const told = app.log.filter((line) => /The browser gives no microphone/.test(line));
  assert.equal(told.length, 1, app.log.slice(-20).join("\n"));
  const after = app.log.slice(app.log.indexOf(told[0]));
  assert.ok(after.some((line) => /Play normal/.test(line)), "the frog's tap after the refusal");
  assert.deepEqual(uncaught(app), []);
});

test("a service that never answers is no service: the offline road", { timeout: 120000 }, async () => {
  const held = [];
  const silent = createServer((request) => held.push(request));
  silent.on("connection", (socket) => held.push(socket));
  const port = await listen(silent);
  const app = await play({ PIMAPP_PRODUCTION_HOST: `127.0.0.1:${port}`, PIMAPP_DEVELOPMENT_HOST: `127.0.0.1:${port}`,
                           PIMAPP_PROBE_URL: `http://127.0.0.1:${port}/` }, "wait for Scroll View/Picture/dog\ntap Scroll View/Picture/dog\nwait 1\n");
  await waitForLine(app, /initialized in offline mode/);
  await waitForLine(app, /Script done/);
  assert.ok(held.length > 0, "the app asked");
  assert.deepEqual(uncaught(app), []);
});

test("a service that answers with a web page: the road goes on to the login panel", { timeout: 120000 },
  async () => {
    const folder = await mkdtemp(join(tmpdir(), "pimapp-html-"));
    closing.push(() => rm(folder, { recursive: true, force: true }));
    const key = join(folder, "key.pem");
    const cert = join(folder, "cert.pem");
    execFileSync("openssl", ["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                             "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                             "-addext", "basicConstraints=critical,CA:TRUE"], { stdio: "ignore" });
    const page = (request, response) => {
      const open = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "*" };
      if (request.method === "OPTIONS") return response.writeHead(204, open).end();
      response.writeHead(200, { ...open, "Content-Type": "text/html" })
        .end("<!doctype html><html><body><h1>Under maintenance</h1></body></html>");
    };
    const probe = await listen(createServer(page));
    const api = await listen(createTlsServer({ key: await readFile(key), cert: await readFile(cert) }, page));
    const app = await play({ PIMAPP_PRODUCTION_HOST: `127.0.0.1:${api}`, PIMAPP_DEVELOPMENT_HOST: `127.0.0.1:${api}`,
                             PIMAPP_PROBE_URL: `http://127.0.0.1:${probe}/` },
                           "wait 5\nwait for PimApp/PimAppUI/LoginPanel/PanelLogin/UserName\n", { trust: cert });
    await waitForLine(app, /Internet available/);
    await waitForLine(app, /Script done/);
    assert.ok(app.log.some((line) => /Request version received: <!doctype html>/.test(line)),
              app.log.slice(-20).join("\n"));
    assert.deepEqual(uncaught(app), []);
  });
