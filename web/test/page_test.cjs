// Opens the page (build/web/) in headless Chromium, as a player's first visit and return would:
// the first city comes, cash rises, the save reaches IndexedDB, and a reload brings the balance
// back. Screenshots go to OUT_DIR. Prints what it measured; exits non-zero on a failed check.
//
// usage: node web/test/page_test.cjs PAGE_DIR OUT_DIR   (scripts/web test)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [pageDir, outDir] = process.argv.slice(2);
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

function serve(folder) {
  const dir = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

async function cityShown(page, timeout) {
  // City w is scene w + 2; the boot scene (0) waits for the remote tuning first.
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module._quill_page_scene &&
    Module._quill_page_scene() >= 2, { timeout, polling: 50 });
}

const balance = (page) => page.evaluate(() => Module.ccall('quill_page_saved_text', 'string', ['string'], ['Money']));
const frames = (page) => page.evaluate(() => Module._quill_page_frames());

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: 'new',
    // WebGL on the CPU: there is no graphics card here.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
  });
  try {
    const page = await browser.newPage();
    const errors = [];
    // The game's log lines, for whoever reads a failure.
    page.on('console', (m) => {
      console.error(`page: ${m.text()}`);
      if (m.type() === 'error') errors.push(m.text());
    });
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });

    const opened = Date.now();
    await page.goto(url);
    await cityShown(page, 30000);
    const firstCity = (Date.now() - opened) / 1000;
    console.log(`first city shown ${firstCity.toFixed(2)} s after opening the page`);
    check(firstCity <= 3, 'the first city shows within 3 s');

    const cashFrom = BigInt(await balance(page) || '0');
    const framesFrom = await frames(page);
    const from = Date.now();
    await new Promise((r) => setTimeout(r, 10000));
    const seconds = (Date.now() - from) / 1000;
    const fps = ((await frames(page)) - framesFrom) / seconds;
    const cashTo = BigInt(await balance(page) || '0');
    console.log(`${fps.toFixed(1)} frames a second at 540x960; cash ${cashFrom} -> ${cashTo}`);
    check(cashTo > cashFrom, 'cash rises while the city plays');
    await page.screenshot({ path: path.join(outDir, 'city-540x960.png') });

    // Hidden (a phone's tab sent away), then reloaded: the balance comes back.
    await page.evaluate(() => Module.saveToBrowser());
    const saved = BigInt(await balance(page) || '0');
    await new Promise((r) => setTimeout(r, 1500));
    await page.reload();
    await cityShown(page, 30000);
    const back = BigInt(await balance(page) || '0');
    console.log(`balance saved ${saved}, after the reload ${back}`);
    check(back >= saved && saved > 0n, 'a reload brings back the balance');

    check(errors.length === 0, `no errors on the page${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
  } finally {
    await browser.close();
    server.close();
  }
  if (failures.length) process.exit(1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
