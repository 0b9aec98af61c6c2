// A session played while the service is away is kept in the browser's storage through a
// reload of the tab, and uploaded once the service answers and the player logs in.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { servePage, launchBrowser, openApp, waitForLine, configScript, startService, setHidden, closedPort,
         uncaught, LOGIN } from "./support.mjs";

let page;
let service;
let browser;
const config = {};
before(async () => {
  page = await servePage({ "/pimapp-config.js": (request, response) => config.answer(request, response) });
  const nowhere = `127.0.0.1:${await closedPort()}`;
  config.answer = configScript({ PIMAPP_PRODUCTION_HOST: nowhere, PIMAPP_DEVELOPMENT_HOST: nowhere,
                                 PIMAPP_PROBE_URL: `http://${nowhere}/` });
});
after(async () => {
  await browser?.close();
  await service?.stop();
  await page?.close();
});

const readData = (app, name) =>
  app.page.evaluate((name) => {
    try {
      return FS.readFile(`/data/${name}`, { encoding: "utf8" });
    } catch {
      return null;
    }
  }, name);

test("a session stored offline survives a reload and is uploaded later", { timeout: 180000 }, async () => {
  // The service's authority is made before the browser starts, so it can trust it.
  service = await startService(page.url);
  const offline = config.answer;
  browser = await launchBrowser({ trust: service.ca });
  config.answer = offline;

  const app = await openApp(browser.context, `${page.url}/`);
  await waitForLine(app, /initialized in offline mode/);
  await waitForLine(app, /Set normal/);
  const storedBefore = await app.page.evaluate(() => PimWeb.stored);
  await setHidden(app.page, true);
  const line = await waitForLine(app, /Session stored for player 0: /);
  const start = /: (\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) to /.exec(line)[1];
  await app.page.waitForFunction((before) => PimWeb.stored > before, storedBefore);

  // Back with the service there: the tab is reloaded, the cache is still in the folder.
  config.answer = configScript(service.environment, LOGIN);
  app.log.length = 0;
  await app.page.reload();
  await waitForLine(app, /Splash playing/);
  assert.match((await readData(app, "sessionsCache_0.db")) ?? "", new RegExp(start));

  await waitForLine(app, /Logged in as demo/);
  const answered = await waitForLine(app, /Sessions report answered: /);
  assert.match(answered, /"s":1000/, answered);
  // Claimed and sent: nothing of that session is left in the folder.
  const files = await app.page.evaluate(() => FS.readdir("/data"));
  for (const name of files.filter((f) => f.startsWith("sessionsCache_"))) {
    assert.doesNotMatch((await readData(app, name)) ?? "", new RegExp(start), name);
  }
  assert.ok(service.lines.some((l) => /POST \/wsmobile\/v1\/game\/reportsessions 200/.test(l)));
  assert.deepEqual(uncaught(app), []);
});
