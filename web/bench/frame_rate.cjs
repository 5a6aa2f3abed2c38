// The page's speed in headless Chromium, WebGL drawn on the CPU by SwiftShader: a mid-game save
// (SAVE_DB, three hours of the simulator's greedy player, made by scripts/web measure) plays 600
// frames at 540x960 for each way of drawing below; prints the frame rate and the CPU the browser's
// processes spent meanwhile, in cores, beside the machine's load (other work on the machine slows
// both). A measurement, not a test: it fails only when the page does not play. A screenshot goes
// to OUT_DIR.
//
// usage: node web/bench/frame_rate.cjs PAGE_DIR OUT_DIR SAVE_DB   (scripts/web measure)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  serve, launch, check, finish, openPage, cityShown, frames, gameState, sleep,
} = require('../test/lib/page_support.cjs');

const [pageDir, outDir, saveFile] = process.argv.slice(2);
const measuredFrames = 600;
const ticksPerSecond = 100;  // USER_HZ, what /proc/<pid>/stat counts in on Linux

// The CPU time (seconds) of a process and everything it started.
function treeCpuSeconds(root) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // ended meanwhile
    }
    // The name (field 2) is in parentheses and may hold spaces; the fields after it are plain.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p)) {
      if (p === root) {
        total += t;
        break;
      }
      if (!parents.has(p)) break;
    }
  }
  return total / ticksPerSecond;
}

// The save opened as the mid-game city it is: all five lines run.
async function cityPlays(page) {
  const state = await gameState(page);
  return state.lines.length === 5 && state.lines.every((line) => line.train !== null);
}

// The ways of drawing measured: Chromium without a graphics card (its software compositor, WebGL on
// SwiftShader), the same on one core (the least busy, by taskset), and the page tests' way (the
// compositor on SwiftShader too).
const setups = [
  { name: 'software compositor', args: ['--disable-gpu', '--enable-unsafe-swiftshader'] },
  { name: 'software compositor, one core', args: ['--disable-gpu', '--enable-unsafe-swiftshader'], oneCore: true },
  { name: 'SwiftShader compositor', args: undefined },
];

// The CPU that was idle the most over a quarter of a second.
async function idlestCpu() {
  const idle = () => fs.readFileSync('/proc/stat', 'utf8').split('\n').filter((l) => /^cpu\d/.test(l))
    .map((l) => Number(l.split(/\s+/)[4]));
  const a = idle();
  await sleep(250);
  const b = idle();
  return b.map((v, i) => v - a[i]).reduce((best, v, i, all) => (v > all[best] ? i : best), 0);
}

async function measure(setup, save, server) {
  let executable;
  if (setup.oneCore) {
    executable = path.join(os.tmpdir(), `quillmore-chromium-${process.pid}`);
    fs.writeFileSync(executable, `#!/bin/sh\nexec taskset -c ${await idlestCpu()} /usr/bin/chromium "$@"\n`, { mode: 0o755 });
  }
  const browser = await launch({ args: setup.args, executable });
  try {
    const errors = [];
    const page = await openPage(browser, errors);
    // The save goes into a folder of the page's own file system before the game starts, and the
    // game is told to keep its save there (--save-dir, as on the desktop).
    await page.evaluateOnNewDocument((text) => {
      window.Module = { preRun: [() => {
        const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
        FS.mkdirTree('/midgame');
        FS.writeFile('/midgame/save.db', bytes);
      }] };
    }, save);
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    await page.goto(`${server.url}?--save-dir=/midgame`);
    await cityShown(page);
    // The first frames of a city load its art; the measurement starts once it plays.
    await sleep(2000);
    const browserPid = browser.process().pid;
    const from = await frames(page);
    const cpuFrom = treeCpuSeconds(browserPid);
    const started = process.hrtime.bigint();
    let now = from;
    while (now - from < measuredFrames) {
      await sleep(100);
      now = await frames(page);
    }
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    const cores = (treeCpuSeconds(browserPid) - cpuFrom) / seconds;
    const fps = (now - from) / seconds;
    const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
    console.log(`${setup.name}: ${now - from} frames in ${seconds.toFixed(2)} s, ${fps.toFixed(1)} frames a ` +
      `second, the browser's processes on ${cores.toFixed(2)} cores (machine: ${os.cpus().length} cores, load ${load})`);
    if (!setup.oneCore && setup.args) await page.screenshot({ path: path.join(outDir, 'midgame-540x960.png') });
    check(await cityPlays(page), `${setup.name}: the mid-game city plays`);
    check(errors.length === 0, `${setup.name}: no errors on the page${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
  } finally {
    await browser.close();
    if (executable) fs.rmSync(executable, { force: true });
  }
}

async function main() {
  console.log('== frame rate: a mid-game city at 540x960');
  if (!saveFile || !fs.existsSync(saveFile)) {
    check(false, `a mid-game save to play (${saveFile || 'none given'}; scripts/web measure makes it)`);
    finish();
  }
  fs.mkdirSync(outDir, { recursive: true });
  const save = fs.readFileSync(saveFile).toString('base64');
  const server = await serve(pageDir);
  try {
    for (const setup of setups) await measure(setup, save, server);
  } finally {
    server.close();
  }
  finish();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
