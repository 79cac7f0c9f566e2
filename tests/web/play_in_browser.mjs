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

// The app-open advertisement comes up over the loading screen, which stays until it is closed:
// the lobby is waited for as a player would, closing what covers it.
async function reachLobby(page, cdp, seconds) {
  const end = Date.now() + seconds * 1000;
  while (!(await page.evaluate(lobbyShown).catch(() => false))) {
    if (Date.now() > end) throw new Error('timed out waiting for the lobby');
    await closeOverlays(page, cdp);
    await sleep(200);
  }
}

// The bot: every note of the player is touched on its lane button at its chart time and held
// for its length. Two loops run side by side: one asks the game how the battle stands (its notes,
// and its song time at the moment of asking, which maps song time onto this script's clock), the
// other sends each touch when this clock reaches its note. The game judges a touch at the moment
// the page took it in, so a touch on time is judged on time whatever the frame rate; a touch
// takes a while to travel from this script into the page, though, so the page notes when each
// one arrived, and the bot sends its touches that much early (the median of the last few).
const median = (list) => {
  const sorted = list.slice().sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0;
};
async function playBattle(page, cdp, seconds) {
  const lanes = [];
  for (let lane = 0; lane < 4; ++lane) lanes.push(await locate(page, `GameplayCanvas/NoteArea/Buttons/Lane${lane}`));
  if (lanes.some((l) => !l)) throw new Error('the lane buttons are not on screen');
  await page.evaluate(() => {
    window.kestrelTouchArrivals = [];
    window.addEventListener('touchstart', () => window.kestrelTouchArrivals.push(performance.now()), { capture: true });
  });
  const end = Date.now() + seconds * 1000;
  const due = [];            // [song seconds, lane, 'down' | 'up'], kept in time order
  const seen = new Set();
  const held = new Set();    // lanes with a finger down
  const readings = [];       // recent [round trip ms, song seconds minus script seconds]
  const aimed = [];          // [song time each touch was meant to arrive at, song time it was sent], in order
  const late = [];           // seconds each touch arrived after it was meant to
  const travel = [];         // seconds each touch took from this script into the page
  const drawCalls = [];      // the game's draw calls in a frame, as sampled
  let tally = null;          // the last answer with the battle's judgements
  let arrivals = 0, offset = null, lead = 0, touches = 0, over = false, state = null;
  const songNow = () => performance.now() / 1000 + offset;
  const points = () => [...held].map((lane) => ({ id: lane + 1, x: lanes[lane].cx, y: lanes[lane].cy, radiusX: 4, radiusY: 4, force: 1 }));
  // Touches go out as they are due, not each after the last one's answer: the browser keeps
  // their order.
  const sent = [];
  const send = (type) => sent.push(cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points() }).catch(() => {}));

  const watch = (async () => {
    let wasPlaying = false;
    while (!over && Date.now() < end) {
      const t0 = performance.now();
      const answer = await page.evaluate((from) => ({ state: window.kestrel.battle(), arrived: window.kestrelTouchArrivals.slice(from) }), arrivals);
      const t1 = performance.now();
      state = answer.state;
      if (state.perfect !== undefined) tally = state;
      if (state.inBattle && state.drawCalls !== undefined) drawCalls.push(state.drawCalls);
      // The reading with the shortest round trip of the last few is the closest to the truth.
      readings.push([t1 - t0, state.musicTimeNow - (t0 + t1) / 2000]);
      if (readings.length > 20) readings.shift();
      offset = readings.reduce((best, r) => (r[0] < best[0] ? r : best))[1];
      for (const at of answer.arrived) {
        const songAt = state.musicTimeNow - (state.pageNow - at) / 1000 * state.timeScale;
        if (arrivals < aimed.length) {
          late.push(songAt - aimed[arrivals][0]);
          travel.push(songAt - aimed[arrivals][1]);
        }
        ++arrivals;
      }
      lead = Math.min(0.25, Math.max(0, median(travel.slice(-9))));
      for (const [lane, timeMs, holdMs] of state.notes) {
        const key = `${lane}:${timeMs}`;
        if (seen.has(key)) continue;
        seen.add(key);
        due.push([timeMs / 1000, lane, 'down'], [(timeMs + Math.max(holdMs, 40)) / 1000, lane, 'up']);
        due.sort((x, y) => x[0] - y[0]);
      }
      // The last notes still fall while the battle closes: it is over at its result.
      if (wasPlaying && !state.inBattle) over = true;
      wasPlaying ||= state.playing;
      await sleep(30);
    }
    over = true;
  })();

  while (!over) {
    while (offset !== null && due.length && due[0][0] - lead <= songNow()) {
      const [at, lane, kind] = due.shift();
      if (kind === 'down') {
        if (held.has(lane)) { held.delete(lane); send('touchEnd'); }
        held.add(lane);
        aimed.push([at, songNow()]);
        send('touchStart');
        ++touches;
      } else if (held.delete(lane)) {
        send('touchEnd');
      }
    }
    await sleep(1);
  }
  await watch;
  held.clear();
  send('touchEnd');
  await Promise.all(sent);
  const ms = late.map((x) => x * 1000).sort((a, b) => a - b);
  const lateness = ms.length ? { touches: ms.length, min: ms[0], p50: ms[Math.floor(ms.length / 2)],
    p95: ms[Math.min(ms.length - 1, Math.floor(ms.length * 0.95))], max: ms[ms.length - 1],
    travelP50: median(travel) * 1000, finalLeadMs: lead * 1000 } : null;
  if (!tally) throw new Error('the battle never reported its judgements');
  return { touches, perfect: tally.perfect, good: tally.good, notBad: tally.notBad, missed: tally.missed, arrivalMs: lateness,
           drawCallsPerFrame: { p50: median(drawCalls), max: Math.max(0, ...drawCalls) } };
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
  // What the page downloads, as sent (compressed where the server compressed it), per file.
  const downloads = {};
  page.on('response', async (r) => {
    const headers = await r.allHeaders().catch(() => ({}));
    const sizes = await r.request().sizes().catch(() => ({ responseBodySize: 0 }));
    const name = new URL(r.url()).pathname.split('/').pop() || '/';
    // The page's workers load its script again, from the browser's cache: the download is the larger.
    if (downloads[name] && downloads[name].bytes >= sizes.responseBodySize) return;
    downloads[name] = { bytes: sizes.responseBodySize, encoding: headers['content-encoding'] || 'identity', status: r.status() };
  });

  step(`opening ${url}`);
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await reachLobby(page, cdp, 120);
  const lobbySeconds = (Date.now() - started) / 1000;
  step(`lobby after ${lobbySeconds.toFixed(1)} s`);
  // The day's reward may still come up over the lobby.
  for (let i = 0; i < 3; ++i) {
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
  await page.evaluate(() => window.kestrel.resetFrameStats());
  const shot = sleep(12000).then(() => page.screenshot({ path: join(outDir, 'battle.png') }));
  const played = await playBattle(page, cdp, 300);
  await shot;
  const frames = await page.evaluate(() => window.kestrel.frameStats());
  step(`battle over: ${JSON.stringify(played)}; frames ${JSON.stringify(frames)}`);
  // Every note the battle judged had a touch meant for it (timing aside, which the load of the
  // machine running the browser sways).
  const judged = played.perfect + played.good + played.notBad + played.missed;
  if (played.touches !== judged) problems.push(`the bot touched ${played.touches} of the battle's ${judged} notes`);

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
  await waitFor(page, 'the save to finish', () => {
    const p = window.kestrel.persisted();
    return p.done > 0 && !p.pending;
  }, null, 30);
  const firstLoad = { ...downloads };
  const downloaded = Object.values(firstLoad).reduce((sum, d) => sum + d.bytes, 0);
  await page.reload({ waitUntil: 'load' });
  await reachLobby(page, cdp, 120);
  const goldAfter = (await page.evaluate(() => window.kestrel.battle())).gold;
  step(`gold after reload ${goldAfter}`);
  if (goldAfter !== goldWon) problems.push(`the reload lost the gold (${goldWon} -> ${goldAfter})`);

  const figures = { lobbySeconds, played, frames, goldBefore, goldWon, goldAfter, downloadedBytes: downloaded, downloads: firstLoad };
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
