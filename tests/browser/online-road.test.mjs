// The app in a tab against the reference service: the demo player logs in and plays, the
// tab goes to the background, and the stretch of play reaches the service.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { servePage, launchBrowser, openApp, waitForLine, configScript, startService, setHidden, uncaught, LOGIN }
  from "./support.mjs";


let page;
let service;
let browser;
before(async () => {
  const config = {};
  page = await servePage({ "/pimapp-config.js": (request, response) => config.answer(request, response) });
  service = await startService(page.url);
  config.answer = configScript(service.environment, LOGIN);
  browser = await launchBrowser({ trust: service.ca });
});
after(async () => {
  await browser?.close();
  await service?.stop();
  await page?.close();
});

test("the demo player logs in, plays, and the session is uploaded", { timeout: 180000 }, async () => {
  const app = await openApp(browser.context, `${page.url}/`);
  await waitForLine(app, /Logged in as demo/);
  await waitForLine(app, /Script done/);
  await setHidden(app.page, true);
  const stored = await waitForLine(app, /Session stored for player (\S+):/);
  await setHidden(app.page, false);
  const answered = await waitForLine(app, /Sessions report answered: /);
  assert.match(answered, /"s":1000/, answered);
  const player = /Session stored for player (\S+):/.exec(stored)[1];
  assert.notEqual(player, "0");
  // The service took it from the page's origin.
  assert.ok(service.lines.some((line) => /POST \/wsmobile\/v1\/game\/reportsessions 200/.test(line)),
            service.lines.slice(-10).join("\n"));
  assert.deepEqual(uncaught(app), []);
});
