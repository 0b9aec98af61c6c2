// The app in a tab without its service: the splash, the offline start, the game; a tap on
// a creature plays its sound into the page's audio graph and starts its animation.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFile, writeFile } from "node:fs/promises";
import { servePage, launchBrowser, openApp, waitForLine, closedPort, configScript, pixelsDiffering, uncaught }
  from "./support.mjs";

const REFERENCE = new URL("pictures/game_at_rest.png", import.meta.url);
// Where the dog, the cat and the bird stand at rest, in the 1280 x 720 tab, and around them.
const CREATURES = [
  { name: "dog", tap: { x: 300, y: 580 }, box: { x: 220, y: 480, width: 170, height: 190 } },
  { name: "cat", tap: { x: 700, y: 540 }, box: { x: 620, y: 440, width: 170, height: 190 } },
  { name: "bird", tap: { x: 1060, y: 410 }, box: { x: 980, y: 320, width: 170, height: 190 } },
];

let server;
let browser;
before(async () => {
  const nowhere = `127.0.0.1:${await closedPort()}`;
  server = await servePage({ "/pimapp-config.js": configScript({
    PIMAPP_PRODUCTION_HOST: nowhere, PIMAPP_DEVELOPMENT_HOST: nowhere, PIMAPP_PROBE_URL: `http://${nowhere}/` }) });
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function gameShown(app) {
  await waitForLine(app, /Splash playing/);
  await waitForLine(app, /initialized in offline mode/);
  await waitForLine(app, /Set normal/);
  // A tap while the picture shows that it scrolls would leave it where the nudge was.
  await waitForLine(app, /Picture nudged/);
}

// The creatures blink and breathe at rest: the picture that matches, among a few.
async function closestToReference(app, reference, attempts = 40) {
  let best = { differing: Infinity };
  for (let i = 0; i < attempts && best.differing > ALLOWED; ++i) {
    const shown = await app.page.screenshot();
    const differing = await pixelsDiffering(app.page, shown, reference);
    if (differing < best.differing) best = { differing, shown };
    await app.page.waitForTimeout(150);
  }
  return best;
}

// A blink changes a few hundred pixels of a creature; its tap's animation thousands.
const MOVED = 3000;
// Text edges may differ by a shade between font renderers, nothing else.
const ALLOWED = 500;

test("the offline road reaches the game, which looks as it should", { timeout: 120000 }, async () => {
  const app = await openApp(browser.context, `${server.url}/`);
  await gameShown(app);
  if (process.env.PIM_WEB_UPDATE_PICTURES) await writeFile(REFERENCE, await app.page.screenshot());
  const { differing, shown } = await closestToReference(app, await readFile(REFERENCE));
  if (differing > ALLOWED) await writeFile(new URL("pictures/game_at_rest.new.png", import.meta.url), shown);
  assert.ok(differing <= ALLOWED, `${differing} pixels differ from the reference`);
  assert.deepEqual(uncaught(app), []);
  await app.page.close();
});

test("a tap on each of three creatures plays its sound and its animation", { timeout: 120000 }, async () => {
  const app = await openApp(browser.context, `${server.url}/`);
  await gameShown(app);
  const { shown: rest } = await closestToReference(app, await readFile(REFERENCE));
  for (const creature of CREATURES) {
    // The last one's sound is over first (a few frames of silence).
    await app.page.waitForFunction(() => PimWeb.quiet > 10);
    const heard = await app.page.evaluate(() => PimWeb.heard);
    const played = app.log.filter((line) => /Play normal/.test(line)).length;
    await app.page.mouse.click(creature.tap.x, creature.tap.y);
    // The clip reaches the page's audio graph.
    await app.page.waitForFunction((before) => PimWeb.heard > before, heard);
    const plays = () => app.log.filter((line) => /Play normal/.test(line)).length;
    while (plays() === played) await app.page.waitForTimeout(50);
    assert.equal(plays(), played + 1, creature.name);
    // Its animation shows where it stands: far more changes than a blink makes.
    let most = 0;
    for (let i = 0; i < 20 && most <= MOVED; ++i)
      most = Math.max(most, await pixelsDiffering(app.page, rest, await app.page.screenshot(), creature.box));
    assert.ok(most > MOVED, `${creature.name}: at most ${most} pixels changed`);
  }
  assert.deepEqual(uncaught(app), []);
  await app.page.close();
});
