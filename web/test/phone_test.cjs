// The page on a phone held upright (360x800 CSS pixels at a device pixel ratio of 3, touch, a
// mobile viewport): the game draws every one of the screen's 1080x2400 pixels, a finger's tap on
// the line's train boosts it and moves the tutorial on, a finger's drag scrolls the world map, the
// game keeps out of a notch, and a phone set to Arabic or Chinese opens the game in its language.
// Screenshots go to OUT_DIR.
//
// usage: node web/test/phone_test.cjs PAGE_DIR OUT_DIR   (scripts/web test)
'use strict';
const fs = require('fs');
const path = require('path');
const {
  serve, launch, check, finish, openPage, cityShown, saved, gameState, sleep, tapTrain,
} = require('./lib/page_support.cjs');

const [pageDir, outDir] = process.argv.slice(2);
const phone = { width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A page on a phone whose language is `language` (navigator.languages, which the page's
// environment passes to the game as LANG).
async function phonePage(browser, errors, language) {
  const page = await openPage(browser, errors, `page ${language}`);
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, 'languages', { get: () => [l] });
    Object.defineProperty(navigator, 'language', { get: () => l });
  }, language);
  await page.setViewport(phone);
  return page;
}

async function main() {
  console.log('== phone: 360x800 at a pixel ratio of 3, by touch');
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(pageDir);
  const browser = await launch();
  try {
    const errors = [];
    const page = await phonePage(browser, errors, 'en-US');
    await page.goto(server.url);
    await cityShown(page);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { buffer: [c.width, c.height], css: [box.width, box.height], ratio: devicePixelRatio };
    });
    const state = await gameState(page);
    console.log(`canvas ${canvas.css.join('x')} CSS pixels, buffer ${canvas.buffer.join('x')} at ratio ` +
      `${canvas.ratio}; the game draws ${state.screen.join('x')}`);
    check(canvas.css[0] === 360 && canvas.css[1] === 800, 'the game fills the phone\'s screen');
    check(canvas.buffer[0] === 1080 && canvas.buffer[1] === 2400 && state.screen[0] === 1080 &&
      state.screen[1] === 2400, 'it draws at the screen\'s pixel ratio (1080x2400), as a desktop window of that size');

    const before = await tapTrain(page, 0, true);
    await sleep(300);
    const after = await gameState(page);
    check(before.tutorial === 0, 'a fresh city waits for a tap on its line');
    check(after.lines[0].tapSpeed > 1, `a finger's tap on line 0's train boosts the line (tap speed ${after.lines[0].tapSpeed.toFixed(2)})`);
    check(after.tutorial === 1, `the tap moves the tutorial on (step ${after.tutorial})`);
    await sleep(700);
    await page.screenshot({ path: path.join(outDir, 'city-1080x2400.png') });

    // The world map scrolls under a finger as it does under the mouse.
    await page.goto(`${server.url}?--map`);
    await page.waitForFunction(() => Module.calledRun && Module._quill_page_scene() === 14, { polling: 100 });
    await sleep(1000);
    const mapFrom = (await gameState(page)).camera[1];
    await page.touchscreen.touchStart(180, 300);
    for (let step = 1; step <= 10; ++step) {
      await page.touchscreen.touchMove(180, 300 + step * 30);
      await sleep(16);
    }
    await page.touchscreen.touchEnd();
    await sleep(500);
    const mapTo = (await gameState(page)).camera[1];
    console.log(`the map's camera from y ${mapFrom.toFixed(2)} to ${mapTo.toFixed(2)} after a drag down`);
    check(mapTo > mapFrom, 'a finger dragging down scrolls the world map up the world');

    // A phone with a notch and a rounded bottom: the game stays inside the screen's safe area.
    const notched = await phonePage(browser, errors, 'en-US');
    const cdp = await notched.target().createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 40, bottom: 20, left: 0, right: 0 } });
    await notched.goto(server.url);
    await cityShown(notched);
    await sleep(500);
    const inside = await notched.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { top: box.top, bottom: box.bottom, buffer: [c.width, c.height] };
    });
    const notchedState = await gameState(notched);
    check(inside.top === 40 && inside.bottom === 780 && notchedState.screen[1] === 2220 && inside.buffer[1] === 2220,
      `under a 40-pixel notch and a 20-pixel bottom edge the game draws ${notchedState.screen.join('x')} from ` +
      `${inside.top} to ${inside.bottom} CSS pixels`);
    await tapTrain(notched, 0, true);
    await sleep(300);
    check((await gameState(notched)).lines[0].tapSpeed > 1, 'a tap inside the safe area still lands on the train');
    await notched.screenshot({ path: path.join(outDir, 'city-1080x2400-notch.png') });
    await notched.browserContext().close();

    // Phones set to other scripts: the first run takes the phone's language.
    for (const [language, name, file] of [['ar-EG', 'Arabic', 'arabic'], ['zh-CN', 'Simplified Chinese', 'chinese']]) {
      const other = await phonePage(browser, errors, language);
      await other.goto(server.url);
      await cityShown(other);
      await sleep(1000);
      const chosen = await saved(other, 'LocalizationLanguage');
      check(chosen === name, `a phone in ${language} plays in ${name} (the game chose ${chosen})`);
      await other.screenshot({ path: path.join(outDir, `city-1080x2400-${file}.png`) });
      await other.browserContext().close();
    }

    check(errors.length === 0, `no errors on the page${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
  } finally {
    await browser.close();
    server.close();
  }
  finish();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
