// Opens the page (build/web/) in headless Chromium at 540x960, as a player's first visit and return
// would: the first city comes, everything the visit downloads stays small, a click on the line's
// train boosts it and moves the tutorial on, cash rises, the window can take any shape, the save
// reaches IndexedDB, a reload brings the balance back and so does a tab killed without a word.
// Screenshots go to OUT_DIR. Prints what it
// measured; exits non-zero on a failed check.
//
// usage: node web/test/page_test.cjs PAGE_DIR OUT_DIR   (scripts/web test)
'use strict';
const fs = require('fs');
const path = require('path');
const {
  serve, launch, check, finish, openPage, cityShown, balance, frames, gameState, sleep, keptForOffline, tapTrain,
} = require('./lib/page_support.cjs');

const [pageDir, outDir] = process.argv.slice(2);
const megabyte = 1024 * 1024;

async function main() {
  console.log('== page: a first visit and a return at 540x960');
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(pageDir);
  const browser = await launch();
  try {
    const errors = [];
    const page = await openPage(browser, errors);
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });

    const opened = Date.now();
    await page.goto(server.url);
    await cityShown(page);
    const firstCity = (Date.now() - opened) / 1000;
    // A figure to read, not a check: how soon depends on what else the machine runs.
    console.log(`first city shown ${firstCity.toFixed(2)} s after opening the page (3 s is the aim)`);
    // The first visit ends with the game kept for playing offline: that download counts too.
    await keptForOffline(page);
    console.log(`the first visit downloaded ${(server.sent / megabyte).toFixed(2)} MB (compressed)`);
    check(server.sent <= 10 * megabyte, 'everything the first visit downloads is at most 10 MB compressed');

    const before = await tapTrain(page, 0, false);
    await sleep(300);
    const after = await gameState(page);
    check(before.tutorial === 0 && before.lines[0].tapSpeed <= 1, 'a fresh city waits for a tap on its line');
    check(after.lines[0].tapSpeed > 1, `a click on line 0's train boosts the line (tap speed ${after.lines[0].tapSpeed.toFixed(2)})`);
    check(after.tutorial === 1, `the click moves the tutorial on (step ${after.tutorial})`);

    // A fresh city's one train pays at its stations: cash rises within a lap or two.
    const cashFrom = await balance(page);
    const framesFrom = await frames(page);
    const from = Date.now();
    let cashTo = cashFrom;
    while (cashTo <= cashFrom && Date.now() - from < 20000) {
      await sleep(250);
      cashTo = await balance(page);
    }
    const seconds = (Date.now() - from) / 1000;
    const fps = ((await frames(page)) - framesFrom) / seconds;
    console.log(`cash ${cashFrom} -> ${cashTo} in ${seconds.toFixed(1)} s; ${fps.toFixed(1)} frames a second at 540x960`);
    check(cashTo > cashFrom, 'cash rises while the city plays');
    await page.screenshot({ path: path.join(outDir, 'city-540x960.png') });

    // A desktop browser's window of another shape: the drawing buffer and the game's screen follow.
    for (const [width, height] of [[960, 540], [540, 960]]) {
      await page.setViewport({ width, height, deviceScaleFactor: 1 });
      await sleep(500);
      const shown = await gameState(page);
      const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      check(shown.screen[0] === width && shown.screen[1] === height && canvas[0] === width && canvas[1] === height,
        `a ${width}x${height} window: the game draws ${shown.screen.join('x')} on a ${canvas.join('x')} buffer`);
      if (width > height) await page.screenshot({ path: path.join(outDir, `city-${width}x${height}.png`) });
    }

    // Hidden (a phone's tab sent away), then reloaded: the balance comes back.
    await page.evaluate(() => Module.saveToBrowser());
    const saved = await balance(page);
    await sleep(1500);
    await page.reload();
    await cityShown(page);
    const back = await balance(page);
    console.log(`balance saved ${saved}, after the reload ${back}`);
    check(back >= saved && saved > 0n, 'a reload brings back the balance');

    // A phone ends a background tab without a word (here its process is killed): what was played
    // up to a second before is in the browser, written and copied there each second.
    let played = back;
    for (const until = Date.now() + 20000; played <= back && Date.now() < until;) {
      await sleep(250);
      played = await balance(page);
    }
    await sleep(2000);
    page.on('error', () => {});  // the crash asked for
    const cdp = await page.target().createCDPSession();
    cdp.send('Page.crash').catch(() => {});
    await sleep(500);
    const next = await page.browserContext().newPage();
    next.on('pageerror', (e) => errors.push(String(e)));
    await next.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    await next.goto(server.url);
    await cityShown(next);
    const kept = await balance(next);
    console.log(`balance ${played} two seconds before the tab was killed, ${kept} when it opened again`);
    check(kept >= played && played > back, 'a killed tab keeps what was played up to a second before');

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
