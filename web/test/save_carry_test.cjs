// A saved game carried between the desktop and the browser: the desktop program plays a while and
// exports; the page imports that file through its settings window's file picker and plays on from
// it; the page exports (a download) and the desktop imports that file. Both ways the balance and the
// level come across. Exits non-zero on a failed check.
//
// usage: QUILLMORE=build/release/quillmore node web/test/save_carry_test.cjs PAGE_DIR OUT_DIR   (scripts/web test)
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, check, failures, cityShown, saved, widgetAt, tap } = require('./lib/page_support.cjs');

const [pageDir, outDir] = process.argv.slice(2);
const program = process.env.QUILLMORE || path.join(__dirname, '..', '..', 'build', 'release', 'quillmore');

const quillmore = (...args) => execFileSync(program, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });

// The values of an export file, by key.
function exported(file) {
  const doc = JSON.parse(fs.readFileSync(file, 'utf8'));
  return Object.fromEntries(doc.values.map((v) => [v.key, v.value]));
}

async function until(what, test, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await test())) {
    if (Date.now() > end) throw new Error(`${what}: not within ${timeout / 1000} s`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quill-carry-'));
  const server = await serve(pageDir);
  const browser = await launch();
  try {
    // The desktop: half an hour of greedy play, then its export.
    const desktopSave = path.join(work, 'desktop');
    quillmore('simulate', '--player', 'greedy', '--hours', '0.5', '--save-dir', desktopSave, '--quiet');
    const fromDesktop = path.join(work, 'from-desktop.json');
    quillmore('save', 'export', fromDesktop, '--save-dir', desktopSave);
    const desktop = exported(fromDesktop);
    console.log(`desktop: level ${desktop.Level}, balance ${desktop.Money}`);
    check(Number(desktop.Level) > 1 && BigInt(desktop.Money) > 0n, 'the desktop game has a level and a balance to carry');

    const page = await browser.newPage();
    const errors = [];
    page.on('console', (m) => {
      console.error(`page: ${m.text()}`);
      if (m.type() === 'error') errors.push(m.text());
    });
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await cityShown(page);
    const level = await saved(page, 'Level');

    // Into the page through the settings window's file picker: first a changed copy of the desktop's
    // export, which the page refuses with a word and no change, then the export itself.
    const choose = async (file) => {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tap(page, 'ImportButton')]);
      await chooser.accept([file]);
    };
    await tap(page, 'SettingsButton');
    await page.screenshot({ path: path.join(outDir, 'settings-540x960.png') });
    const changed = path.join(work, 'changed.json');
    fs.writeFileSync(changed, fs.readFileSync(fromDesktop, 'utf8').replace(`"${desktop.Money}"`, `"9${desktop.Money}"`));
    await choose(changed);
    await until('the word on the refused file', async () => (await widgetAt(page, 'SaveStatus')) !== null);
    await page.screenshot({ path: path.join(outDir, 'refused-540x960.png') });
    check((await saved(page, 'Level')) === level, 'a changed file is refused and the game stays as it was');
    await choose(fromDesktop);
    await until('the imported level', async () => (await saved(page, 'Level')) === String(desktop.Level));
    check(level !== String(desktop.Level), `the page's own game (level ${level || 1}) was replaced`);
    await until('the notice of the import', async () => (await widgetAt(page, 'OK')) !== null);
    await page.screenshot({ path: path.join(outDir, 'imported-540x960.png') });
    check(true, `the page plays on at the desktop's level ${desktop.Level}`);
    const balance = BigInt((await saved(page, 'Money')) || '0');
    check(balance >= BigInt(desktop.Money), `the page's balance ${balance} is the desktop's ${desktop.Money} or more`);
    await tap(page, 'OK');
    await cityShown(page);
    // Out of the page: the settings window's export is a download. A long time away offers the
    // offline earnings first; on a busy machine that window can come a moment after the city and
    // take the tap meant for the settings button, so the way to the export is tried again.
    for (let attempt = 1; ; ++attempt) {
      if (await widgetAt(page, 'CollectButton')) await tap(page, 'CollectButton');
      await tap(page, 'SettingsButton');
      try {
        await tap(page, 'ExportButton', 10000);
        break;
      } catch (e) {
        if (attempt >= 3) throw e;
      }
    }
    let download = null;
    await until('the download', async () => {
      download = fs.readdirSync(downloads).find((f) => f.endsWith('.json'));
      return download;
    });
    const fromPage = path.join(downloads, download);
    check(/^quillmore-save-\d{8}-\d{6}\.json$/.test(download), `the download is named ${download}`);
    const web = exported(fromPage);
    check(String(web.Level) === String(desktop.Level) && BigInt(web.Money) >= BigInt(desktop.Money),
      `the page's export holds level ${web.Level} and balance ${web.Money}`);

    // Back on the desktop, over a save of its own: the import takes the page's file.
    const backSave = path.join(work, 'desktop-again');
    quillmore('simulate', '--player', 'none', '--seconds', '5', '--save-dir', backSave, '--quiet');
    const said = quillmore('save', 'import', fromPage, '--save-dir', backSave);
    check(/The save it replaced was kept as .*before-import-/.test(said), 'the desktop keeps the save the import replaced');
    const again = path.join(work, 'again.json');
    quillmore('save', 'export', again, '--save-dir', backSave);
    const back = exported(again);
    check(JSON.stringify(back) === JSON.stringify(web), 'the desktop now holds exactly the values the page exported');

    check(errors.length === 0, `no errors on the page${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (failures.length) process.exit(1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
