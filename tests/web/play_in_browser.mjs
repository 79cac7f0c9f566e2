// Plays Kestrel's browser build in headless Chromium as a phone player would: the page loads with
// no console errors, the lobby appears, the Tutorial is started and won by a bot that touches the
// lane buttons at the chart's times, the gold is collected, and a reload keeps it.
//   node play_in_browser.mjs URL OUT_DIR
// Exits 0 when every step held; screenshots and a figures file go to OUT_DIR.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: node play_in_browser.mjs URL OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

function findChromium() {
  if (process.env.KESTREL_CHROMIUM) return process.env.KESTREL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set KESTREL_CHROMIUM)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const problems = [];
const step = (text) => console.log(`web test: ${text}`);

async function waitFor(page, what, fn, arg, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(fn, arg).catch(() => null);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
const locate = (page, path) => page.evaluate((p) => window.kestrel && window.kestrel.locate(p), path);
// The lobby is up once its buttons exist and the loading screen has gone.
const lobbyShown = () => window.kestrel && window.kestrel.locate('Lobby/TopBar/BtnSetting') &&
  !window.kestrel.locate('LoadingStartManager/LoadingScreen');

// A finger on the page: down and up at a point, through the browser's own input pipeline.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
  });
}
async function tap(page, cdp, path, seconds = 30) {
  const r = await waitFor(page, path, (p) => window.kestrel && window.kestrel.locate(p), path, seconds);
  await touch(cdp, 'touchStart', [{ x: r.cx, y: r.cy }]);
  await sleep(60);
  await touch(cdp, 'touchEnd', []);
  await sleep(200);
}

// Closes whatever full-screen advertisement or popup stands between the player and the lobby.
async function closeOverlays(page, cdp) {
  for (const path of ['HouseAd/BtnClose', 'UIDailyReward/Panel/BtnClose', 'GuideCanvas/Card/Skip']) {
    if (await locate(page, path)) await tap(page, cdp, path, 2).catch(() => {});
  }
}

// The bot: every live note not yet hit is touched at its chart time on its lane button and held
// for its length. Song time is read from the game; touches go out on the page's clock, corrected
// by each new reading.
async function playBattle(page, cdp, seconds) {
  const lanes = [];
  for (let lane = 0; lane < 4; ++lane) lanes.push(await locate(page, `GameplayCanvas/NoteArea/Buttons/Lane${lane}`));
  if (lanes.some((l) => !l)) throw new Error('the lane buttons are not on screen');
  const done = new Set();
  const held = new Map();  // lane -> release time (song ms)
  let touches = 0;
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    const state = await page.evaluate(() => window.kestrel.battle());
    if (last && last.playing && !state.playing && state.notes.length === 0) break;
    last = state;
    const now = state.musicTime * 1000;
    const released = [];
    for (const [lane, releaseAt] of held) {
      if (now >= releaseAt) released.push(lane);
    }
    for (const lane of released) held.delete(lane);
    const pressed = [];
    for (const [lane, timeMs, holdMs] of state.notes) {
      const key = `${lane}:${timeMs}`;
      if (done.has(key) || held.has(lane) || now < timeMs - 8) continue;
      done.add(key);
      held.set(lane, timeMs + Math.max(holdMs, 40));
      pressed.push(lane);
      ++touches;
    }
    // The touch points held now, one finger a lane; the browser works out which went down or up.
    const points = () => [...held.keys()].map((lane) => ({ id: lane + 1, x: lanes[lane].cx, y: lanes[lane].cy }));
    if (released.length) await touch(cdp, 'touchEnd', points()).catch(() => {});
    if (pressed.length) await touch(cdp, 'touchStart', points()).catch(() => {});
    await sleep(2);
  }
  return touches;
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=no-user-gesture-required', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});
let ok = false;
try {
  const context = await browser.newContext({
    viewport: { width: 412, height: 892 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  const cdp = await context.newCDPSession(page);
  let downloaded = 0;
  page.on('response', async (r) => {
    const length = Number((await r.allHeaders())['content-length'] || 0);
    downloaded += length;
  });

  step(`opening ${url}`);
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, 'the lobby', lobbyShown, null, 120);
  const lobbySeconds = (Date.now() - started) / 1000;
  step(`lobby after ${lobbySeconds.toFixed(1)} s`);
  // The app-open advertisement and the day's reward may come up over the lobby first.
  for (let i = 0; i < 6; ++i) {
    await sleep(1000);
    await closeOverlays(page, cdp);
  }
  await page.screenshot({ path: join(outDir, 'lobby.png') });
  const goldBefore = (await page.evaluate(() => window.kestrel.battle())).gold;

  step('starting the Tutorial');
  await tap(page, cdp, 'Lobby/SongsManager/SongView/Content/Tutorial/BtnPlay');
  // The first Tutorial opens with the battle guide: a player may skip it, as this one does.
  for (let i = 0; i < 60 && !(await page.evaluate(() => window.kestrel.battle().playing)); ++i) {
    await closeOverlays(page, cdp);
    await sleep(500);
  }
  await waitFor(page, 'the battle', () => window.kestrel.battle().playing, null, 10);
  await page.evaluate(() => window.kestrel.frameStats());
  const shot = sleep(12000).then(() => page.screenshot({ path: join(outDir, 'battle.png') }));
  const touches = await playBattle(page, cdp, 300);
  await shot;
  const frames = await page.evaluate(() => window.kestrel.frameStats());
  step(`battle over after ${touches} touches; frames ${JSON.stringify(frames)}`);

  await waitFor(page, 'the win screen', () => window.kestrel.locate('WinCanvas/Panel/Collect'), null, 30);
  await sleep(3000);
  await page.screenshot({ path: join(outDir, 'win.png') });
  await tap(page, cdp, 'WinCanvas/Panel/Collect');
  await sleep(3000);
  await closeOverlays(page, cdp);
  const goldWon = (await page.evaluate(() => window.kestrel.battle())).gold;
  step(`gold ${goldBefore} -> ${goldWon}`);
  if (!(goldWon > goldBefore)) problems.push(`the win paid no gold (${goldBefore} -> ${goldWon})`);
  // Let the copy to the page's storage finish, then reload as a player closing and reopening would.
  await waitFor(page, 'the save to finish', () => window.kestrel.persisted() > 0, null, 10);
  await sleep(1000);
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, 'the lobby again', lobbyShown, null, 120);
  const goldAfter = (await page.evaluate(() => window.kestrel.battle())).gold;
  step(`gold after reload ${goldAfter}`);
  if (goldAfter !== goldWon) problems.push(`the reload lost the gold (${goldWon} -> ${goldAfter})`);

  const figures = { lobbySeconds, touches, frames, goldBefore, goldWon, goldAfter, downloadedBytes: downloaded };
  writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2));
  ok = problems.length === 0;
} catch (e) {
  problems.push(String(e && e.stack || e));
} finally {
  await browser.close();
}
for (const p of problems) console.error(`web test: ${p}`);
console.log(ok ? 'web test: passed' : 'web test: FAILED');
process.exit(ok ? 0 : 1);
