// The game's Home button on a hosting page: the page's Home runs once a grown-up answered
// the gate's question rightly, and never after a wrong answer.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { servePage, launchBrowser, openApp, waitForLine, closedPort, configScript, uncaught } from "./support.mjs";

const HOME = `
wait for Scroll View/Picture/dog
wait 1
tap Modes/Home
`;
const NUMBERS = { four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9 };

let server;
let browser;
before(async () => {
  const nowhere = `127.0.0.1:${await closedPort()}`;
  server = await servePage({ "/pimapp-config.js": configScript({ PIMAPP_PRODUCTION_HOST: nowhere,
    PIMAPP_DEVELOPMENT_HOST: nowhere, PIMAPP_PROBE_URL: `http://${nowhere}/` }, HOME) });
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The product the gate asks for, read off the screen; a new question each time.
async function question(game, previous = "") {
  for (;;) {
    // The question may be broken over lines.
    const shown = await game.evaluate(() => PimWeb.shownText.join(" "));
    const asked = /what is (\w+) times (\w+)\?/.exec(shown);
    if (asked && asked[0] !== previous) return { text: asked[0], answer: NUMBERS[asked[1]] * NUMBERS[asked[2]] };
    await game.waitForTimeout(50);
  }
}

// A key a frame, as a person types: the gate reads the keys that went down in a frame.
const nextFrames = (game) => game.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

async function answer(game, screen, digits) {
  for (const key of [...String(digits), "Enter"]) {
    await screen.press(key);
    await nextFrames(game);
  }
}

test("Home of the hosting page runs once, after the right answer only", { timeout: 120000 }, async () => {
  const page = await browser.context.newPage();
  const app = await openApp(browser.context, `${server.url}/host.html`, page);
  await waitForLine(app, /Script done/);
  const game = page.frames().find((f) => f.url().endsWith("/index.html"));
  const screen = game.locator("#screen");
  const homeCalls = () => page.evaluate(() => homeCalls);

  let asked = await question(game);
  for (let wrong = 0; wrong < 2; ++wrong) {
    await answer(game, screen, asked.answer + 1);
    asked = await question(game, asked.text);
    assert.equal(await homeCalls(), 0, "a wrong answer opened the way out");
  }
  await answer(game, screen, asked.answer);
  await page.waitForFunction(() => homeCalls > 0);
  // Nothing calls it again: the next frames come and go.
  await nextFrames(game);
  assert.equal(await homeCalls(), 1);
  assert.deepEqual(uncaught(app), []);
});
