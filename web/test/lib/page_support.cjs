// What the page tests share: the page served from its folder (compressed and revalidated as a real
// server does, so download sizes and the offline cache behave as they would online), Debian's
// headless Chromium, checks, the game's state as the page exposes it, and taps on the game's widgets
// and trains where a player's finger would land.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves to the server, its `url` set and `sent`
// counting the bytes of the bodies it sent (compressed), which a test may set back to 0.
function serve(folder) {
  const dir = path.resolve(folder);
  const compressed = new Map();  // file -> {mtime, body}
  const compress = (file, stat) => {
    let entry = compressed.get(file);
    if (!entry || entry.mtime !== stat.mtimeMs) {
      entry = { mtime: stat.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
      compressed.set(file, entry);
    }
    return entry;
  };
  // Compressed before the first visit, as a real server keeps them, so no visit waits for it.
  for (const name of fs.readdirSync(dir)) {
    const file = path.join(dir, name);
    if (fs.statSync(file).isFile()) compress(file, fs.statSync(file));
  }
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const stat = fs.statSync(file);
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Last-Modified': modified.toUTCString(), 'Cache-Control': 'no-cache' };
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (!Number.isNaN(since) && since >= modified.getTime()) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = compress(file, stat).body;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    server.sent += body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  server.sent = 0;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    server.url = `http://127.0.0.1:${server.address().port}/`;
    resolve(server);
  }));
}

// WebGL on the CPU (there is no graphics card here), the page composited by SwiftShader too.
const swiftShaderArgs = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];

// `args` in place of the rendering arguments; `executable` in place of Debian's chromium (a wrapper).
// QUILL_HELD_CORES (web/bench/held_cores.c built, as scripts/web test does) keeps the browser's
// threads on the cores it was started on: SwiftShader's workers otherwise go to the first ones of the
// machine, whatever taskset said.
function launch({ args = swiftShaderArgs, executable = '/usr/bin/chromium' } = {}) {
  const env = process.env.QUILL_HELD_CORES ? { ...process.env, LD_PRELOAD: process.env.QUILL_HELD_CORES } : process.env;
  return puppeteer.launch({ executablePath: executable, headless: 'new', args: ['--no-sandbox', ...args], env });
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// Ends a test program: exits non-zero after naming the failed checks, if any.
function finish() {
  if (!failures.length) return;
  console.log(`${failures.length} check(s) failed: ${failures.join('; ')}`);
  process.exit(1);
}

// A page in a fresh browser profile (its own IndexedDB and service workers) that collects the
// game's errors; its log lines go to standard error for whoever reads a failure.
async function openPage(browser, errors, prefix = 'page') {
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => {
    console.error(`${prefix}: ${m.text()}`);
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  return page;
}

// Waits until a city shows (city w is scene w + 2; the boot scene, 0, waits for the remote tuning).
// The game's functions answer once its program runs (Module.calledRun).
async function cityShown(page, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const scene = await page.evaluate(() =>
      typeof Module !== 'undefined' && Module.calledRun ? Module._quill_page_scene() : -1);
    if (scene >= 2) return;
    if (Date.now() > until) throw new Error(`no city within ${timeout / 1000} s (scene ${scene})`);
    await sleep(50);
  }
}

// A value of the saved game as text ("" when absent).
const saved = (page, key) => page.evaluate((k) => Module.ccall('quill_page_saved_text', 'string', ['string'], [k]), key);
const balance = async (page) => BigInt(await saved(page, 'Money') || '0');
const frames = (page) => page.evaluate(() => Module._quill_page_frames());
// The city as the game sees it: the screen in drawable pixels, the tutorial's step, each line's tap
// boost and where its first train is on the screen.
const gameState = async (page) => JSON.parse(await page.evaluate(() => UTF8ToString(Module._quill_page_state())));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A drawable pixel of the game to the page's CSS pixel, where a finger or the mouse lands.
async function toCss(page, pixel) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return [box.left + x * box.width / canvas.width, box.top + y * box.height / canvas.height];
  }, pixel);
}

// Where the game shows the widget of that name, in page pixels; null while none is shown.
async function widgetAt(page, name) {
  return page.evaluate((n) => {
    const at = Module.ccall('quill_page_widget_at', 'string', ['string'], [n]);
    if (!at) return null;
    const [fx, fy] = at.split(' ').map(Number);
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + fx * r.width, y: r.top + fy * r.height };
  }, name);
}

// Taps the widget once it is shown (a press and a release, as a finger's tap).
async function tap(page, name, timeout = 15000) {
  const until = Date.now() + timeout;
  let at = null;
  while (!(at = await widgetAt(page, name))) {
    if (Date.now() > until) throw new Error(`no "${name}" shown within ${timeout / 1000} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
  await page.mouse.click(at.x, at.y);
}

// Waits until the service worker has kept the game's files and serves this page.
async function keptForOffline(page, timeout = 30000) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout, polling: 100 });
}

// Taps (a finger on a touch screen, else the mouse) the first train of line `line`; resolves to the
// game's state before the tap.
async function tapTrain(page, line, touch) {
  const before = await gameState(page);
  const train = before.lines[line] && before.lines[line].train;
  if (!train) throw new Error(`line ${line} shows no train to tap`);
  const [x, y] = await toCss(page, train);
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  return before;
}

module.exports = {
  serve, launch, check, failures, finish, openPage, cityShown, saved, balance, frames, gameState, sleep, toCss,
  keptForOffline, widgetAt, tap, tapTrain,
};
