// The page's speed in headless Chromium without a graphics card: a mid-game save (SAVE_DB, three
// hours of the simulator's greedy player, made by scripts/web measure) plays 600 frames at 540x960,
// and the frame rate and the CPU of the browser's processes are taken. A measurement, not a test: it
// fails only when the page does not play. Screenshots of the city go to OUT_DIR.
//
// usage: node web/bench/frame_rate.cjs PAGE_DIR OUT_DIR SAVE_DB [BEFORE_DIR]   (scripts/web measure)
//
// With BEFORE_DIR (another build of the page, a folder like build/web/), the two are measured side by
// side: each pass plays every way of drawing with one page and then the other, so both see the same
// machine. Three passes; the summary gives the median of each. Every pass also measures a bare WebGL
// canvas of the same size (bare_canvas/index.html), what the browser spends on any such page: the
// floor under the game's figures on this machine as it is now.
//
// How the CPU is counted: the CPU seconds (user and system, from /proc/<pid>/stat, threads included)
// that every process of the browser spent over the 600 frames, divided by the wall time they took:
// "cores" is that ratio, 1.0 being one core busy all the time. Each kind of process (the browser's,
// the page's renderer, the GPU process, where WebGL is drawn and the page composited, and the audio
// and other utility processes) is also given as milliseconds of CPU a frame, and in the summary so are
// the threads that do most of it: the page's main thread (the game and its WebGL calls) and its
// compositor, the GPU process's main thread, SwiftShader's workers (which draw the WebGL) and the
// display compositor.
//
// Chromium is started with held_cores.so loaded (built here from held_cores.c): it keeps every thread
// on the cores the browser was given and lets the browser see that many cores, as on a machine with
// that many (see that file for what SwiftShader does otherwise).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const {
  serve, launch, check, finish, openPage, cityShown, frames, gameState, sleep,
} = require('../test/lib/page_support.cjs');

const [pageDir, outDir, saveFile, beforeDir] = process.argv.slice(2);
const measuredFrames = 600;
const passes = 3;
const ticksPerSecond = 100;  // USER_HZ, what /proc/<pid>/stat counts in on Linux

// The ways of drawing measured. Without a graphics card Chromium composites the page on the CPU (its
// software compositor) and draws WebGL with SwiftShader; the page tests composite with SwiftShader too.
const softwareArgs = ['--disable-gpu', '--enable-unsafe-swiftshader'];
const swiftShaderArgs = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
const setups = [
  { name: 'software compositor', args: softwareArgs },
  { name: 'software compositor, one core', args: softwareArgs, oneCore: true },
  { name: 'SwiftShader compositor', args: swiftShaderArgs },
];

// The cores this process may run on (the browser gets the same, or one of them).
function allowedCores() {
  const list = fs.readFileSync('/proc/self/status', 'utf8').match(/^Cpus_allowed_list:\s*(.*)$/m)[1];
  const cores = [];
  for (const part of list.split(',')) {
    const [a, b] = part.split('-').map(Number);
    for (let c = a; c <= (b === undefined ? a : b); ++c) cores.push(c);
  }
  return cores;
}

// The allowed core that was idle the most over a quarter of a second, unless QUILL_WEB_MEASURE_CORE names one.
async function oneCore(cores) {
  if (process.env.QUILL_WEB_MEASURE_CORE) return Number(process.env.QUILL_WEB_MEASURE_CORE);
  const idle = () => new Map(fs.readFileSync('/proc/stat', 'utf8').split('\n').filter((l) => /^cpu\d/.test(l))
    .map((l) => l.split(/\s+/)).map((f) => [Number(f[0].slice(3)), Number(f[4])]));
  const a = idle();
  await sleep(250);
  const b = idle();
  return cores.reduce((best, c) => (b.get(c) - a.get(c) > b.get(best) - a.get(best) ? c : best), cores[0]);
}

// What kind of Chromium process a command line starts.
function kindOf(commandLine) {
  const type = /--type=([a-z-]+)/.exec(commandLine);
  if (!type) return 'browser';
  if (type[1] === 'gpu-process') return 'GPU';
  if (type[1] === 'renderer') return 'renderer';
  if (type[1] === 'utility' && /--utility-sub-type=audio\./.test(commandLine)) return 'audio';
  return 'other';
}

// The threads that do most of a frame's work, by kind of process and thread name.
const threadParts = [
  { kind: 'renderer', thread: /^chromium$/, name: "page's main thread" },
  { kind: 'renderer', thread: /^Compositor$/, name: "page's compositor" },
  { kind: 'GPU', thread: /^chromium$/, name: 'GPU main thread' },
  { kind: 'GPU', thread: /^Thread<\d+>$/, name: "SwiftShader's workers" },
  { kind: 'GPU', thread: /^VizCompositorTh/, name: 'display compositor' },
];

// A /proc stat line's CPU seconds (user and system).
function statSeconds(stat) {
  // The name (field 2) is in parentheses and may hold spaces; the fields after it are plain.
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return { parent: Number(fields[1]), seconds: (Number(fields[11]) + Number(fields[12])) / ticksPerSecond };
}

// The CPU seconds of every process under `root` (itself included), by kind, and of the threads in
// threadParts.
function cpuOf(root) {
  const parents = new Map();
  const seconds = new Map();
  const kinds = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const { parent, seconds: s } = statSeconds(fs.readFileSync(`/proc/${entry}/stat`, 'utf8'));
      const commandLine = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      parents.set(Number(entry), parent);
      seconds.set(Number(entry), s);
      kinds.set(Number(entry), kindOf(commandLine));
    } catch {
      continue;  // ended meanwhile
    }
  }
  const byKind = {};
  const byThread = {};
  for (const [pid, s] of seconds) {
    let p = pid;
    while (p > 1 && p !== root && parents.has(p)) p = parents.get(p);
    if (p !== root) continue;
    const kind = kinds.get(pid);
    byKind[kind] = (byKind[kind] || 0) + s;
    if (!threadParts.some((t) => t.kind === kind)) continue;
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const task of tasks) {
      try {
        const stat = fs.readFileSync(`/proc/${pid}/task/${task}/stat`, 'utf8');
        const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
        const part = threadParts.find((t) => t.kind === kind && t.thread.test(name));
        if (part) byThread[part.name] = (byThread[part.name] || 0) + statSeconds(stat).seconds;
      } catch {
        // ended meanwhile
      }
    }
  }
  return { byKind, byThread };
}

// The save opened as the mid-game city it is: all five lines run.
async function cityPlays(page) {
  const state = await gameState(page);
  return state.lines.length === 5 && state.lines.every((line) => line.train !== null);
}

// A wrapper that starts Debian's chromium with held_cores.so, on `cores` (a taskset list).
function wrapper(heldCores, cores, name) {
  const file = path.join(os.tmpdir(), `quillmore-chromium-${process.pid}-${name}`);
  fs.writeFileSync(file, `#!/bin/sh\nLD_PRELOAD=${heldCores} exec taskset -c ${cores} /usr/bin/chromium "$@"\n`,
    { mode: 0o755 });
  return file;
}

// One run: the page plays the save for 600 frames; resolves to its figures.
async function measure(page, setup, save, executable, screenshot) {
  const browser = await launch({ args: setup.args, executable });
  try {
    const errors = [];
    const tab = await openPage(browser, errors);
    // The save goes into a folder of the page's own file system before the game starts, and the
    // game is told to keep its save there (--save-dir, as on the desktop).
    await tab.evaluateOnNewDocument((text) => {
      window.Module = { preRun: [() => {
        const bytes = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
        FS.mkdirTree('/midgame');
        FS.writeFile('/midgame/save.db', bytes);
      }] };
    }, save);
    await tab.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    await tab.goto(`${page.server.url}?--save-dir=/midgame`);
    if (!page.bare) await cityShown(tab);
    // The first frames of a city load its art; the measurement starts once it plays.
    await sleep(2000);
    const root = browser.process().pid;
    const from = await frames(tab);
    const cpuFrom = cpuOf(root);
    const started = process.hrtime.bigint();
    let now = from;
    while (now - from < measuredFrames) {
      await sleep(100);
      now = await frames(tab);
    }
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    const cpuTo = cpuOf(root);
    const count = now - from;
    const perFrame = {};
    let cpu = 0;
    for (const [kind, s] of Object.entries(cpuTo.byKind)) {
      const spent = s - (cpuFrom.byKind[kind] || 0);
      cpu += spent;
      perFrame[kind] = (spent * 1000) / count;
    }
    const threads = {};
    for (const [name, s] of Object.entries(cpuTo.byThread)) threads[name] = ((s - (cpuFrom.byThread[name] || 0)) * 1000) / count;
    if (screenshot) await tab.screenshot({ path: screenshot });
    if (!page.bare) check(await cityPlays(tab), `${page.name}, ${setup.name}: the mid-game city plays`);
    check(errors.length === 0,
      `${page.name}, ${setup.name}: no errors on the page${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
    return { fps: count / seconds, cores: cpu / seconds, perFrame, threads, count, seconds };
  } finally {
    await browser.close();
  }
}

const kindOrder = ['renderer', 'GPU', 'browser', 'audio', 'other'];
function describe(r) {
  const kinds = kindOrder.filter((k) => r.perFrame[k] !== undefined)
    .map((k) => `${k} ${r.perFrame[k].toFixed(1)}`).join(', ');
  return `${r.fps.toFixed(1)} fps, ${r.cores.toFixed(2)} cores (CPU ms a frame: ${kinds})`;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  console.log('== frame rate: a mid-game city at 540x960, 600 frames a run');
  if (!saveFile || !fs.existsSync(saveFile)) {
    check(false, `a mid-game save to play (${saveFile || 'none given'}; scripts/web measure makes it)`);
    finish();
  }
  fs.mkdirSync(outDir, { recursive: true });
  const heldCores = path.join(outDir, 'held_cores.so');
  execFileSync('cc', ['-shared', '-fPIC', '-O2', '-o', heldCores, path.join(__dirname, 'held_cores.c'), '-ldl']);
  const cores = allowedCores();
  const core = await oneCore(cores);
  const all = cores.join(',');
  console.log(`cores: CPU seconds of all the browser's processes / wall time. The browser runs on cores ${all}` +
    ` (${cores.length} of the machine's ${os.cpus().length}), or on core ${core} alone; load ${os.loadavg()[0].toFixed(1)}.`);
  for (const s of setups) console.log(`  ${s.name}: chromium --headless=new --no-sandbox ${s.args.join(' ')}`);
  const save = fs.readFileSync(saveFile).toString('base64');
  const pages = [{ name: 'this page', dir: pageDir, shot: 'midgame-540x960.png' }];
  if (beforeDir) pages.unshift({ name: 'before', dir: beforeDir, shot: 'midgame-540x960-before.png' });
  // The floor: what the browser spends on any WebGL page of this size (bare_canvas/index.html).
  pages.push({ name: 'bare canvas', dir: path.join(__dirname, 'bare_canvas'), bare: true });
  for (const page of pages) page.server = await serve(page.dir);
  const wrappers = { all: wrapper(heldCores, all, 'all'), one: wrapper(heldCores, String(core), 'one') };
  const results = new Map();  // "setup|page" -> [runs]
  try {
    for (let pass = 1; pass <= passes; ++pass) {
      for (const setup of setups) {
        for (const page of pages) {
          const screenshot = pass === 1 && setup === setups[0] && page.shot ? path.join(outDir, page.shot) : null;
          const r = await measure(page, setup, save, setup.oneCore ? wrappers.one : wrappers.all, screenshot);
          const key = `${setup.name}|${page.name}`;
          if (!results.has(key)) results.set(key, []);
          results.get(key).push(r);
          console.log(`pass ${pass}, ${setup.name}, ${page.name}: ${r.count} frames in ${r.seconds.toFixed(2)} s, ` +
            `${describe(r)}`);
        }
      }
    }
  } finally {
    for (const page of pages) page.server.close();
    for (const file of Object.values(wrappers)) fs.rmSync(file, { force: true });
  }
  console.log(`== medians of ${passes} passes`);
  for (const setup of setups) {
    for (const page of pages) {
      const runs = results.get(`${setup.name}|${page.name}`);
      const perFrame = {};
      for (const kind of kindOrder) {
        const values = runs.map((r) => r.perFrame[kind]).filter((v) => v !== undefined);
        if (values.length) perFrame[kind] = median(values);
      }
      const r = { fps: median(runs.map((x) => x.fps)), cores: median(runs.map((x) => x.cores)), perFrame };
      console.log(`${setup.name}, ${page.name}: ${describe(r)}`);
      const threads = threadParts.map((t) => {
        const values = runs.map((x) => x.threads[t.name]).filter((v) => v !== undefined);
        return values.length ? `${t.name} ${median(values).toFixed(1)}` : null;
      }).filter(Boolean);
      console.log(`  of which (CPU ms a frame): ${threads.join(', ')}`);
    }
  }
  console.log(`screenshots: ${pages.filter((p) => p.shot).map((p) => path.join(outDir, p.shot)).join(', ')}`);
  finish();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
