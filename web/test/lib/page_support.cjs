// What the page tests share: the page served from its folder, headless Chromium, checks, and taps on
// the game's widgets where a player's finger would land.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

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

function launch() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: 'new',
    // WebGL on the CPU: there is no graphics card here.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
  });
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// City w is scene w + 2; the boot scene (0) waits for the remote tuning first.
async function cityShown(page, timeout = 30000) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module._quill_page_scene &&
    Module._quill_page_scene() >= 2, { timeout, polling: 50 });
}

// A value of the saved game as text ("" when absent).
const saved = (page, key) => page.evaluate((k) => Module.ccall('quill_page_saved_text', 'string', ['string'], [k]), key);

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

module.exports = { serve, launch, check, failures, cityShown, saved, widgetAt, tap };
