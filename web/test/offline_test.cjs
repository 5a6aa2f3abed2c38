// The page kept for playing offline: after a first visit its service worker holds the game's files
// in a cache named after the build, a reload with the network gone reaches the city with the
// balance kept, and a new build (another version of the worker) replaces the old cache.
//
// usage: node web/test/offline_test.cjs PAGE_DIR OUT_DIR   (scripts/web test)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  serve, launch, check, finish, openPage, cityShown, balance, sleep, keptForOffline,
} = require('./lib/page_support.cjs');

const [pageDir] = process.argv.slice(2);

const cacheNames = (page) => page.evaluate(() => caches.keys());
const cachedFiles = (page, name) => page.evaluate(async (n) =>
  (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname), name);

async function main() {
  console.log('== offline: the page kept in the browser');
  // A copy of the page, so that a new build can be made of it here.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmore-page-'));
  fs.cpSync(pageDir, copy, { recursive: true });
  const worker = path.join(copy, 'service_worker.js');
  const version = /const version = '([^']+)'/.exec(fs.readFileSync(worker, 'utf8'));
  const server = await serve(copy);
  const browser = await launch();
  try {
    check(version !== null, 'the build wrote its version into the service worker');
    const errors = [];
    const page = await openPage(browser, errors);
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    await page.goto(server.url);
    await cityShown(page);
    await keptForOffline(page);
    const names = await cacheNames(page);
    check(names.length === 1 && names[0] === `quillmore-${version[1]}`, `one cache, named after the build (${names.join(', ')})`);
    const files = names.length ? await cachedFiles(page, names[0]) : [];
    for (const file of ['/', '/index.html', '/quillmore.js', '/quillmore.wasm', '/quillmore.data', '/manifest.webmanifest', '/icon-192.png', '/icon-512.png'])
      check(files.includes(file), `the cache holds ${file}`);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    check(manifest.icons.some((i) => i.sizes === '192x192') && manifest.icons.some((i) => i.sizes === '512x512'),
      'the manifest names the icons of 192 and 512 pixels');

    // Let the game earn a little, save, and come back with no network.
    await sleep(3000);
    await page.evaluate(() => Module.saveToBrowser());
    await sleep(1500);
    const saved = await balance(page);
    await page.setOfflineMode(true);
    const sentBefore = server.sent;
    await page.reload();
    await cityShown(page);
    const back = await balance(page);
    console.log(`offline reload: balance saved ${saved}, after ${back}; ${server.sent - sentBefore} bytes from the server`);
    check(back >= saved && saved > 0n, 'with the network gone a reload reaches the city with the balance kept');
    await page.setOfflineMode(false);

    // A new build: the worker's script changes, the browser installs it at the next visit, and its
    // cache replaces the old one.
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(version[1], 'anotherbuild0000'));
    await page.reload();
    await cityShown(page);
    let latest = [];
    for (let tries = 0; tries < 100; ++tries) {
      latest = await cacheNames(page);
      if (latest.length === 1 && latest[0] === 'quillmore-anotherbuild0000') break;
      await sleep(100);
    }
    check(latest.length === 1 && latest[0] === 'quillmore-anotherbuild0000',
      `a new build's cache replaces the old one (${latest.join(', ')})`);

    check(errors.length === 0, `no errors on the page${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
  finish();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
