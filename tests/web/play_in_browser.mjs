// Plays Kestrel's browser build in headless Chromium as a phone player would, with the browser's
// own autoplay policy and touches sent through its input pipeline:
// - served over plain http to another machine's name, the page says why it cannot run and
//   downloads nothing; served over https (its own certificate) it starts;
// - the page loads with no console errors, its sound waits for the first touch and starts with it,
//   the lobby appears, the Tutorial is started and won by a bot that touches the lane buttons at
//   the chart's times, the gold is collected, and a reload keeps it;
// - the page is installable (manifest and service worker), and with the server gone a reload
//   still reaches the lobby with the gold;
// - a battle at a phone's device pixel ratio (2.625), for its frame times.
//   node play_in_browser.mjs GAME_DIR SERVE_PY OUT_DIR
// Exits 0 when every step held; screenshots and a figures file (figures.json) go to OUT_DIR.
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const [gameDir, servePy, outDir] = process.argv.slice(2);
if (!gameDir || !servePy || !outDir) {
  console.error('usage: node play_in_browser.mjs GAME_DIR SERVE_PY OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// A server of the page (serve.py) on a free port; its first line is the address to open.
async function serve(...options) {
  const child = spawn('python3', [servePy, gameDir, '0', ...options], { stdio: ['ignore', 'pipe', 'inherit'] });
  const line = await new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).once('line', resolve);
    child.once('exit', (code) => reject(new Error(`serve.py ${options.join(' ')} ended (${code})`)));
  });
  return { url: line.trim(), port: new URL(line.trim()).port, stop: () => child.kill() };
}
// A name of this machine the browser does not count as local, as a phone on the network sees it.
const LAN_NAME = 'kestrel.test';

function findChromium() {
  if (process.env.KESTREL_CHROMIUM) return process.env.KESTREL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set KESTREL_CHROMIUM)');
}

// The page is asked through the DevTools protocol as no gesture of the person: a question asked
// as one (as Playwright's own evaluate does) would unlock the page's sound before any touch.
const sessions = new WeakMap();
async function evaluate(page, fn, arg) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  const reply = await sessions.get(page).send('Runtime.evaluate', {
    expression: `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`,
    returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (reply.exceptionDetails) throw new Error(reply.exceptionDetails.exception?.description || reply.exceptionDetails.text);
  return reply.result.value;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const problems = [];
const step = (text) => console.log(`web test: ${text}`);

async function waitFor(page, what, fn, arg, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await evaluate(page, fn, arg).catch(() => null);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
const locate = (page, path) => evaluate(page, (p) => window.kestrel && window.kestrel.locate(p), path);
const audioState = (page) => evaluate(page, () => window.kestrel && window.kestrel.audioState());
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
  while (!(await evaluate(page, lobbyShown).catch(() => false))) {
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
  await evaluate(page, () => {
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
      const answer = await evaluate(page, (from) => ({ state: window.kestrel.battle(), arrived: window.kestrelTouchArrivals.slice(from) }), arrivals);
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

const servers = [];
// Headless Chromium lets any page play sound at once; a phone's browser (and a desktop one) waits
// for the person's first tap. The test asks for that, the browser's own default policy, so a
// broken unlock of the sound shows (the page's sound is checked to be held before the first touch).
const launch = {
  executablePath: findChromium(),
  headless: true,
  args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=document-user-activation-required',
         `--host-resolver-rules=MAP ${LAN_NAME} 127.0.0.1`, '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
};
const browser = await chromium.launch(launch);
const phone = { viewport: { width: 412, height: 892 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const figures = {};
let ok = false;
// Every page the test opens reports its console errors and failures; the whole console goes to
// OUT_DIR/console.log, and the page open when a step fails is kept as failed.png.
const consoleLines = [];
let currentPage = null;
function watchPage(page, label, { consoleErrors = true } = {}) {
  currentPage = page;
  page.on('console', (m) => {
    consoleLines.push(`${label} ${m.type()}: ${m.text()}`);
    if (m.type() === 'error' && consoleErrors) problems.push(`${label}: console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`${label}: page error: ${e.message}`));
}
const PROGRAM_FILES = /kestrel\.(js|wasm|data|worker\.js)$/;
try {
  // The bytes the server sent, per answer (as they went over the wire).
  const sentLog = join(outDir, 'sent.log');
  const plain = await serve('--sent-log', sentLog);
  const sentBytes = () => { try { return readFileSync(sentLog, 'utf8').split('\n').filter(Boolean)
    .reduce((sum, line) => sum + Number(line.split(' ').pop()), 0); } catch { return 0; } };
  servers.push(plain);

  {
    step('plain http to a name on the network: the page must say why it cannot run, and fetch nothing');
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    watchPage(page, 'plain http', { consoleErrors: false });  // the browser names the headers it ignored
    const fetched = [];
    page.on('request', (r) => { if (PROGRAM_FILES.test(new URL(r.url()).pathname)) fetched.push(r.url()); });
    await page.goto(`http://${LAN_NAME}:${plain.port}/kestrel.html`, { waitUntil: 'load' });
    const said = await waitFor(page, 'the reason', () => window.kestrel && window.kestrel.problems, null, 10);
    const shown = await evaluate(page, () => !document.getElementById('problem').hidden && document.getElementById('problem').innerText);
    await page.screenshot({ path: join(outDir, 'not-secure.png') });
    if (!said.includes('The page is not served securely.') || !shown || !shown.includes('./web.sh --https'))
      problems.push(`plain http: the page said ${JSON.stringify(said)} / ${JSON.stringify(shown)}`);
    if (fetched.length) problems.push(`plain http: the page still fetched ${fetched.join(', ')}`);
    figures.insecure = { problems: said };
    await context.close();
  }

  {
    step('https with its own certificate on a name on the network: the page must start');
    const tls = await serve('--https', '--bind', '127.0.0.1', '--tls-dir', join(outDir, 'tls'));
    servers.push(tls);
    const context = await browser.newContext({ ...phone, ignoreHTTPSErrors: true });
    const page = await context.newPage();
    watchPage(page, 'https', { consoleErrors: false });  // and no service worker on an unknown certificate
    const fetched = [];
    page.on('request', (r) => { if (PROGRAM_FILES.test(new URL(r.url()).pathname)) fetched.push(new URL(r.url()).pathname); });
    await page.goto(`https://${LAN_NAME}:${tls.port}/kestrel.html`, { waitUntil: 'load' });
    const said = await waitFor(page, 'the check', () => window.kestrel && window.kestrel.problems, null, 10);
    const isolated = await evaluate(page, () => window.isSecureContext && window.crossOriginIsolated);
    await waitFor(page, 'the program to download', () =>
      performance.getEntriesByType('resource').some((e) => /kestrel\.wasm$/.test(e.name)), null, 60);
    if (said.length || !isolated) problems.push(`https: the page said ${JSON.stringify(said)}, isolated ${isolated}`);
    figures.https = { problems: said, isolated, fetched: [...new Set(fetched)] };
    await context.close();
    tls.stop();
  }

  {
    step('a phone held sideways: the page asks for it to be turned');
    const context = await browser.newContext({ ...phone, viewport: { width: 892, height: 412 } });
    const page = await context.newPage();
    await page.goto(plain.url, { waitUntil: 'load' });
    const turn = await evaluate(page, () => getComputedStyle(document.getElementById('turn')).display !== 'none');
    await page.screenshot({ path: join(outDir, 'landscape.png') });
    if (!turn) problems.push('held sideways, the page did not ask for the phone to be turned');
    await context.close();
  }

  // A profile on disk, as a phone's browser keeps one: a private one can install nothing.
  const profile = mkdtempSync(join(tmpdir(), 'kestrel-web-profile-'));
  const context = await chromium.launchPersistentContext(profile, { ...launch, ...phone });
  const page = context.pages()[0] || await context.newPage();
  watchPage(page, 'phone');
  // The phone's motor, as the game asks for it (the browser's own goes on working).
  await context.addInitScript(() => {
    const own = navigator.vibrate ? navigator.vibrate.bind(navigator) : null;
    window.kestrelVibrations = [];
    navigator.vibrate = (pattern) => { window.kestrelVibrations.push(pattern); return own ? own(pattern) : true; };
  });
  const cdp = await context.newCDPSession(page);
  rmSync(sentLog, { force: true });  // the two visits above were another server's, or fetched nothing
  step(`opening ${plain.url}`);
  const started = Date.now();
  await page.goto(plain.url, { waitUntil: 'load' });
  await waitFor(page, 'the program', () => window.kestrel && window.kestrel.audioState() !== null, null, 120);
  // The browser's own policy: no sound before the player's first touch.
  const audioBeforeTouch = await audioState(page);
  await reachLobby(page, cdp, 120);
  const lobbySeconds = (Date.now() - started) / 1000;
  const bytesBeforeLobby = sentBytes();
  const downloads = Object.fromEntries(readFileSync(sentLog, 'utf8').split('\n').filter(Boolean).map((l) => l.split(' ')));
  step(`lobby after ${lobbySeconds.toFixed(1)} s, ${bytesBeforeLobby} bytes downloaded; sound before a touch: ${audioBeforeTouch}`);
  // The day's reward may still come up over the lobby.
  for (let i = 0; i < 3; ++i) {
    await sleep(1000);
    await closeOverlays(page, cdp);
  }
  await page.screenshot({ path: join(outDir, 'lobby.png') });
  const goldBefore = (await evaluate(page, () => window.kestrel.battle())).gold;

  step('starting the Tutorial');
  await tap(page, cdp, 'Lobby/SongsManager/SongView/Content/Tutorial/BtnPlay');
  const audioAfterTouch = await audioState(page);
  step(`sound after the first touches: ${audioAfterTouch}`);
  if (audioBeforeTouch === 'running') problems.push('the sound ran before any touch: the test is not under the browser\'s autoplay policy');
  if (audioAfterTouch !== 'running') problems.push(`the sound did not start with the player's touches (${audioAfterTouch})`);
  // The first Tutorial opens with the battle guide: a player may skip it, as this one does.
  for (let i = 0; i < 60 && !(await evaluate(page, () => window.kestrel.battle().playing)); ++i) {
    await closeOverlays(page, cdp);
    await sleep(500);
  }
  await waitFor(page, 'the battle', () => window.kestrel.battle().playing, null, 10);
  await evaluate(page, () => window.kestrel.resetFrameStats());
  let screenInBattle = null;
  const shot = sleep(12000).then(async () => {
    screenInBattle = await evaluate(page, () => window.kestrel.screen());
    await page.screenshot({ path: join(outDir, 'battle.png') });
  });
  const played = await playBattle(page, cdp, 300);
  await shot;
  const frames = await evaluate(page, () => window.kestrel.frameStats());
  step(`battle over: ${JSON.stringify(played)}; frames ${JSON.stringify(frames)}`);
  // Every note the battle judged had a touch meant for it (timing aside, which the load of the
  // machine running the browser sways).
  const judged = played.perfect + played.good + played.notBad + played.missed;
  if (played.touches !== judged) problems.push(`the bot touched ${played.touches} of the battle's ${judged} notes`);
  const vibrations = await evaluate(page, () => window.kestrelVibrations.length);
  step(`vibrations asked ${vibrations}; the screen in the battle ${JSON.stringify(screenInBattle)}`);
  if (!(vibrations > 0)) problems.push('the battle never asked the phone to vibrate');
  if (!screenInBattle || screenInBattle.wakeLock === 'released') problems.push(`no wake lock was asked for in the battle (${JSON.stringify(screenInBattle)})`);

  await waitFor(page, 'the win screen', () => window.kestrel.locate('WinCanvas/Panel/Collect'), null, 30);
  await sleep(3000);
  await page.screenshot({ path: join(outDir, 'win.png') });
  await tap(page, cdp, 'WinCanvas/Panel/Collect');
  await sleep(3000);
  await closeOverlays(page, cdp);
  const goldWon = (await evaluate(page, () => window.kestrel.battle())).gold;
  step(`gold ${goldBefore} -> ${goldWon}`);
  if (!(goldWon > goldBefore)) problems.push(`the win paid no gold (${goldBefore} -> ${goldWon})`);
  // Let the copy to the page's storage finish, then reload as a player closing and reopening would.
  await waitFor(page, 'the save to finish', () => {
    const p = window.kestrel.persisted();
    return p.done > 0 && !p.pending;
  }, null, 30);
  const reloadStarted = Date.now();
  await page.reload({ waitUntil: 'load' });
  await reachLobby(page, cdp, 120);
  const secondVisitSeconds = (Date.now() - reloadStarted) / 1000;
  const goldAfter = (await evaluate(page, () => window.kestrel.battle())).gold;
  step(`gold after reload ${goldAfter} (lobby after ${secondVisitSeconds.toFixed(1)} s)`);
  if (goldAfter !== goldWon) problems.push(`the reload lost the gold (${goldWon} -> ${goldAfter})`);

  step('installable: the manifest as the browser read it, and what it says against installing');
  const manifest = await cdp.send('Page.getAppManifest');
  const installability = await cdp.send('Page.getInstallabilityErrors');
  const parsed = manifest.data ? JSON.parse(manifest.data) : {};
  const install = {
    url: manifest.url, errors: manifest.errors, name: parsed.name, display: parsed.display, orientation: parsed.orientation,
    icons: (parsed.icons || []).map((i) => `${i.sizes} ${i.purpose || 'any'}`),
    installabilityErrors: installability.installabilityErrors.map((e) => e.errorId),
    serviceWorker: await evaluate(page, () => !!(navigator.serviceWorker && navigator.serviceWorker.controller)),
    storagePersisted: await evaluate(page, () => window.kestrel.storagePersisted),
  };
  step(`manifest ${JSON.stringify(install)}`);
  if (!manifest.url || manifest.errors.length || parsed.display !== 'standalone' || parsed.orientation !== 'portrait')
    problems.push(`the manifest: ${JSON.stringify(install)}`);
  if (install.installabilityErrors.length) problems.push(`not installable: ${install.installabilityErrors.join(', ')}`);
  if (!install.serviceWorker) problems.push('no service worker controls the page');
  if (typeof install.storagePersisted !== 'boolean') problems.push('the page never asked to keep its storage');

  step('offline: the server stops, and a reload must reach the lobby with the gold');
  // The service worker writes its copies while the page runs (the content's is tens of MB): the
  // player who closes the page before they are written has no offline game yet.
  await waitFor(page, 'the offline copies', async () => {
    const kept = await (await caches.open('kestrel-page')).keys();
    const names = kept.map((r) => new URL(r.url).pathname.split('/').pop());
    return ['kestrel.html', 'kestrel.js', 'kestrel.wasm', 'kestrel.data', 'kestrel.worker.js'].every((n) => names.includes(n));
  }, null, 120);
  plain.stop();
  await context.setOffline(true);
  const offlineStarted = Date.now();
  await page.reload({ waitUntil: 'load' });
  await reachLobby(page, cdp, 120);
  const offlineSeconds = (Date.now() - offlineStarted) / 1000;
  const goldOffline = (await evaluate(page, () => window.kestrel.battle())).gold;
  await page.screenshot({ path: join(outDir, 'offline-lobby.png') });
  step(`offline lobby after ${offlineSeconds.toFixed(1)} s, gold ${goldOffline}`);
  if (goldOffline !== goldWon) problems.push(`offline, the gold read ${goldOffline}, not ${goldWon}`);
  await context.close();
  rmSync(profile, { recursive: true, force: true });

  step('a battle at a phone\'s device pixel ratio (2.625 at 412x915)');
  const dense = await serve();
  servers.push(dense);
  const hiContext = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  const hiPage = await hiContext.newPage();
  watchPage(hiPage, 'ratio 2.625');
  const hiCdp = await hiContext.newCDPSession(hiPage);
  await hiPage.goto(dense.url, { waitUntil: 'load' });
  await reachLobby(hiPage, hiCdp, 120);
  for (let i = 0; i < 3; ++i) {
    await sleep(1000);
    await closeOverlays(hiPage, hiCdp);
  }
  const canvasPixels = await evaluate(hiPage, () => [Module.canvas.width, Module.canvas.height]);
  await tap(hiPage, hiCdp, 'Lobby/SongsManager/SongView/Content/Tutorial/BtnPlay');
  for (let i = 0; i < 60 && !(await evaluate(hiPage, () => window.kestrel.battle().playing)); ++i) {
    await closeOverlays(hiPage, hiCdp);
    await sleep(500);
  }
  await waitFor(hiPage, 'the battle', () => window.kestrel.battle().playing, null, 10);
  await evaluate(hiPage, () => window.kestrel.resetFrameStats());
  const hiShot = sleep(12000).then(() => hiPage.screenshot({ path: join(outDir, 'battle-2.625.png') }));
  const hiPlayed = await playBattle(hiPage, hiCdp, 300);
  await hiShot;
  const hiFrames = await evaluate(hiPage, () => window.kestrel.frameStats());
  const ratioAfter = await evaluate(hiPage, () => Object.assign(window.kestrel.pixelRatio(), { canvas: [Module.canvas.width, Module.canvas.height] }));
  step(`ratio 2.625: canvas ${canvasPixels.join('x')} at the start, ${JSON.stringify(ratioAfter)} at the end, battle ${JSON.stringify(hiPlayed)}; frames ${JSON.stringify(hiFrames)}`);
  await hiContext.close();

  Object.assign(figures, {
    lobbySeconds, bytesBeforeLobby, secondVisitSeconds, offlineSeconds, audioBeforeTouch, audioAfterTouch,
    played, frames, install, vibrations, screenInBattle, goldBefore, goldWon, goldAfter, goldOffline, downloads, ratio2625: { canvasPixels, ratioAfter, played: hiPlayed, frames: hiFrames },
  });
  ok = problems.length === 0;
} catch (e) {
  problems.push(String(e && e.stack || e));
  if (currentPage) await currentPage.screenshot({ path: join(outDir, 'failed.png') }).catch(() => {});
} finally {
  writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2));
  writeFileSync(join(outDir, 'console.log'), consoleLines.join('\n') + '\n');
  await browser.close();
  for (const s of servers) s.stop();
}
for (const p of problems) console.error(`web test: ${p}`);
console.log(ok ? 'web test: passed' : 'web test: FAILED');
process.exit(ok ? 0 : 1);
