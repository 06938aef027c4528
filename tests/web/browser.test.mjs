// The page in a real browser: headless Chromium through Playwright, on the built site
// (scripts/build-web.sh) served from this machine. Run by ./orvalith.sh test:
//   node --test tests/web/
// Settings: ORVALITH_SITE (the built site, build-web/site), ORVALITH_CHROMIUM (the browser,
// else chromium on PATH), ORVALITH_SCRIPT_TOOL (the desktop's scripted run, build/orvalith_script)
// and ORVALITH_DESKTOP (the desktop game, beside it).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
const { chromium } = await import(path.join(top, 'web/node_modules/playwright-core/index.mjs'));
const { serve } = await import(path.join(top, 'web/serve.mjs'));

const site = process.env.ORVALITH_SITE || path.join(top, 'build-web/site');
const scriptTool = process.env.ORVALITH_SCRIPT_TOOL || path.join(top, 'build/orvalith_script');
const desktopGame = process.env.ORVALITH_DESKTOP || path.join(path.dirname(scriptTool), 'orvalith');
const seededRun = path.join(here, 'seeded_run.txt');

function findChromium() {
  if (process.env.ORVALITH_CHROMIUM) return process.env.ORVALITH_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH || '').split(':')) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium or set ORVALITH_CHROMIUM');
}

const Flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
const Lobby = 'Canvas2d/2_Lobby/Lobby';
const PlayButton = 'Canvas2d/2_Lobby/Lobby/BT/BT_Start';
const Battle = 'Canvas2d/3_Game/Game';
const Shots = 'Canvas2d/3_Game/Game/MagicPool';
const TapArea = 'Canvas2d/3_Game/Game/TapArea';

let server = null;
let origin = '';
const folders = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'orvalith.wasm')), `no page built in ${site}: run scripts/build-web.sh`);
  server = await serve(site, { port: 0 });
  origin = `http://127.0.0.1:${server.address().port}`;
});
after(() => {
  if (server) server.close();
  for (const dir of folders) fs.rmSync(dir, { recursive: true, force: true });
});

// A browser of its own (a fresh profile), with the console's errors collected per page.
async function launch(options = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orvalith-browser-'));
  folders.push(dir);
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: findChromium(), headless: true, args: Flags, viewport: { width: 1280, height: 720 },
    locale: options.locale || 'en-US', hasTouch: !!options.touch,
  });
  return context;
}

async function open(context, query = 'test', page = null) {
  page = page || await context.newPage();
  page.errors = page.errors || [];
  if (!page.watched) {
    page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
    page.on('pageerror', (e) => page.errors.push(e.message));
    page.watched = true;
  }
  await page.goto(`${origin}/?${query}`);
  await page.waitForFunction(() => window.orvalith, null, { timeout: 30000 });
  return page;
}

const step = (page, frames) => page.evaluate((n) => window.orvalith.step(n), frames);
const shown = (page, p) => page.evaluate((q) => window.orvalith.shown(q), p);
const press = (page, p) => page.evaluate((q) => window.orvalith.press(q), p);
const state = (page) => page.evaluate(() => window.orvalith.state());

async function until(page, what, frames = 900) {
  for (let i = 0; i < frames; i += 15) {
    if (await what()) return true;
    await step(page, 15);
  }
  return what();
}
async function reachLobby(page) {
  assert.ok(await until(page, () => shown(page, PlayButton)), 'the lobby came up');
}
async function reachBattle(page) {
  await reachLobby(page);
  assert.ok(await press(page, PlayButton));
  assert.ok(await until(page, () => shown(page, TapArea)), 'the battle came up');
}

test('the page loads without a console error and plays from the title to the lobby and a battle', async () => {
  const context = await launch();
  try {
    const page = await open(context);
    assert.ok(await shown(page, 'Canvas2d/1_Title'), 'the title shows first');
    await reachBattle(page);
    await step(page, 60);
    assert.ok(await shown(page, Battle));
    await page.screenshot({ path: path.join(os.tmpdir(), 'orvalith-page-battle.png') });
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a seeded run in the page ends with the desktop\'s gold and stage', async () => {
  const desktop = execFileSync(scriptTool, [seededRun], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] })
    .trim().split('\n');
  const context = await launch();
  try {
    const page = await open(context, 'test&seed=20240601');
    const lines = [];
    for (const line of fs.readFileSync(seededRun, 'utf8').split('\n')) {
      const [what, a, b] = line.trim().split(/\s+/);
      if (!what || what.startsWith('#')) continue;
      if (what === 'frames') await step(page, Number(a));
      else if (what === 'press') { assert.ok(await press(page, a), `${a} is shown`); await step(page, 1); }
      else if (what === 'tap') {
        await page.evaluate(([n, every]) => {
          for (let i = 0; i < n; ++i) { window.orvalith.tap(); window.orvalith.step(every); }
        }, [Number(a), Number(b)]);
      } else if (what === 'state') { const s = await state(page); lines.push(`${s.gold} ${s.stage}`); }
    }
    assert.deepEqual(lines, desktop);
    assert.ok(Number(lines[lines.length - 1].split(' ')[0]) > 0, 'the taps earned gold');
  } finally {
    await context.close();
  }
});

test('three fingers put down in one frame fire three shots', async () => {
  const context = await launch({ touch: true });
  try {
    const page = await open(context);
    await reachBattle(page);
    await step(page, 120);
    const before = await page.evaluate((p) => window.orvalith.shownChildren(p), Shots);
    const [x, y] = await page.evaluate((p) => window.orvalith.where(p), TapArea);
    const cdp = await context.newCDPSession(page);
    const points = [0, 1, 2].map((i) => ({ x: x - 60 + 60 * i, y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 }));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await step(page, 1);
    const after = await page.evaluate((p) => window.orvalith.shownChildren(p), Shots);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.equal(after - before, 3, `shots in flight went from ${before} to ${after}`);
  } finally {
    await context.close();
  }
});

test('an upgrade bought is still there after a reload', async () => {
  const context = await launch();
  try {
    const page = await open(context);
    await reachBattle(page);
    // Short of the monster's end, whose result popup would cover the battle's buttons.
    await page.evaluate(() => { for (let i = 0; i < 90; ++i) { window.orvalith.tap(); window.orvalith.step(4); } });
    await step(page, 120);
    const rich = await state(page);
    assert.ok(Number(rich.gold) > 0);
    assert.ok(await press(page, 'Canvas2d/3_Game/Game/Bt_MagicUpdate'));
    assert.ok(await until(page, () => shown(page, 'Canvas2d/4_Popup/Popups//Upgrade01/Button'), 300));
    assert.ok(await press(page, 'Canvas2d/4_Popup/Popups//Upgrade01/Button'));
    await step(page, 30);
    const bought = await state(page);
    assert.ok(Number(bought.gold) < Number(rich.gold), `the upgrade cost gold (${rich.gold} -> ${bought.gold})`);
    await page.reload();
    await page.waitForFunction(() => window.orvalith, null, { timeout: 30000 });
    await step(page, 1);
    assert.deepEqual(await state(page), bought);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a Korean browser gets the Korean texts', async () => {
  const texts = {};
  for (const locale of ['en-US', 'ko-KR']) {
    const context = await launch({ locale });
    try {
      const page = await open(context);
      await reachLobby(page);
      texts[locale] = await page.evaluate((p) => window.orvalith.text(p), PlayButton);
    } finally {
      await context.close();
    }
  }
  assert.match(texts['ko-KR'], /[\uac00-\ud7a3]/, `Korean: ${texts['ko-KR']}`);
  assert.doesNotMatch(texts['en-US'], /[\uac00-\ud7a3]/, `English: ${texts['en-US']}`);
});

test('a second tab plays without saving and says so', async () => {
  const context = await launch();
  try {
    const first = await open(context);
    const second = await open(context);
    assert.equal(await first.evaluate(() => window.orvalith.lockHeld), true);
    assert.equal(await second.evaluate(() => window.orvalith.lockHeld), false);
    assert.notEqual(await second.evaluate(() => window.orvalith.saveProblem()), 0);
    assert.equal(await first.evaluate(() => window.orvalith.saveProblem()), 0);
    assert.ok(await second.isVisible('#bar'), 'the second tab tells the player');
  } finally {
    await context.close();
  }
});

test('a storage that refuses to write reaches the game\'s save problem', async () => {
  const context = await launch();
  try {
    await context.addInitScript(() => {
      const real = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (String(key).startsWith('orvalith:/save/')) throw new DOMException('the quota is used up', 'QuotaExceededError');
        return real.call(this, key, value);
      };
    });
    const page = await open(context);
    await reachLobby(page);
    assert.notEqual(await page.evaluate(() => window.orvalith.saveProblem()), 0);
  } finally {
    await context.close();
  }
});

test('a browser that does not keep the save for good says so once and offers the save as a file', async () => {
  const context = await launch();
  try {
    const page = await open(context);
    await page.waitForFunction(() => window.orvalithPersisted !== undefined);
    assert.equal(await page.evaluate(() => window.orvalithPersisted), false, 'headless Chromium refuses persist()');
    assert.ok(await page.isVisible('#exportFile'));
    assert.ok(await page.isVisible('#importFile'));
    await open(context, 'test', page);
    await page.waitForFunction(() => window.orvalithPersisted !== undefined);
    assert.equal(await page.isVisible('#bar'), false, 'told once');
  } finally {
    await context.close();
  }
});

test('after one visit the page plays with the server gone', async () => {
  const own = await serve(site, { port: 0 });
  const address = `http://127.0.0.1:${own.address().port}`;
  const context = await launch();
  try {
    const page = await context.newPage();
    await page.goto(`${address}/?test`);
    await page.waitForFunction(() => window.orvalith, null, { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => window.orvalith && navigator.serviceWorker.controller, null, { timeout: 30000 });
    await new Promise((resolve) => own.close(resolve));
    own.closeAllConnections?.();
    await page.reload();
    await page.waitForFunction(() => window.orvalith, null, { timeout: 30000 });
    await reachLobby(page);
  } finally {
    await context.close();
    own.close();
  }
});

test('a lobby frame drawn in the page is the desktop software renderer\'s picture', async (t) => {
  // The same seeded new player, 90 frames of 1/60 s, 1280 x 720. Pictures go through the same
  // compositor and texts through the same glyph cache (the page's fonts are the desktop's cut
  // down to the game's characters), so 99 % of the pixels must be the desktop's exactly (the
  // rest: what differs between the two machines, such as the memory the overlay shows). A
  // pixel is near when each channel is within 32 of the desktop's pixel there or at one of its
  // eight neighbours; 99 % of them must be.
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'orvalith-frame-')), 'lobby.png');
  folders.push(path.dirname(file));
  execFileSync(desktopGame, ['--screenshot', file, '--frames', '90', '--screen', 'lobby'], { stdio: 'ignore' });
  const context = await launch();
  try {
    const page = await open(context, 'test&seed=20240601&nosw');
    const result = await page.evaluate(async ([png, frames]) => {
      window.orvalith.step(frames);
      const canvas = document.getElementById('game');
      const mine = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
      const other = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      other.drawImage(bitmap, 0, 0);
      const theirs = other.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const W = canvas.width, H = canvas.height;
      if (bitmap.width !== W || bitmap.height !== H) return { size: [W, H, bitmap.width, bitmap.height] };
      let same = 0, near = 0;
      for (let y = 0; y < H; ++y) {
        for (let x = 0; x < W; ++x) {
          const i = (y * W + x) * 4;
          let found = false;
          for (let dy = -1; dy <= 1 && !found; ++dy) {
            for (let dx = -1; dx <= 1 && !found; ++dx) {
              const xx = x + dx, yy = y + dy;
              if (xx < 0 || yy < 0 || xx >= W || yy >= H) continue;
              const j = (yy * W + xx) * 4;
              found = Math.abs(mine[i] - theirs[j]) <= 32 && Math.abs(mine[i + 1] - theirs[j + 1]) <= 32 &&
                      Math.abs(mine[i + 2] - theirs[j + 2]) <= 32;
            }
          }
          if (found) ++near;
          if (mine[i] === theirs[i] && mine[i + 1] === theirs[i + 1] && mine[i + 2] === theirs[i + 2]) ++same;
        }
      }
      return { same: same / (W * H), near: near / (W * H) };
    }, [fs.readFileSync(file).toString('base64'), 90]);
    assert.equal(result.size, undefined, `sizes ${result.size}`);
    t.diagnostic(`${(result.same * 100).toFixed(2)} % of the pixels alike, ${(result.near * 100).toFixed(2)} % near`);
    assert.ok(result.same >= 0.99, `${(result.same * 100).toFixed(2)} % of the pixels are the desktop's`);
    assert.ok(result.near >= 0.99, `${(result.near * 100).toFixed(2)} % of the pixels match (${(result.same * 100).toFixed(2)} % exactly)`);
  } finally {
    await context.close();
  }
});

test('Escape and the phone\'s back gesture are the back key', async () => {
  const context = await launch();
  try {
    const page = await open(context);
    await reachLobby(page);
    const Quit = 'Canvas2d/4_Popup/Popups/Quit';
    await page.keyboard.press('Escape');
    assert.ok(await until(page, () => shown(page, Quit), 120), 'Escape in the lobby asks whether to quit');
    await page.keyboard.press('Escape');
    assert.ok(await until(page, async () => !(await shown(page, Quit)), 120), 'Escape again closes it');
    await page.goBack();
    assert.ok(await until(page, () => shown(page, Quit), 120), 'going back in the history is the back key');
    assert.ok(await shown(page, Lobby), 'and the page stays');
  } finally {
    await context.close();
  }
});

test('the page hidden pauses the game, which saves; shown again it plays on', async () => {
  const context = await launch();
  try {
    const page = await open(context);
    await reachBattle(page);
    await page.evaluate(() => { for (let i = 0; i < 60; ++i) { window.orvalith.tap(); window.orvalith.step(4); } });
    const visibility = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const saved = () => page.evaluate(() => localStorage.getItem('orvalith:/save/prefs.dat'));
    const before = await saved();
    await visibility(true);
    assert.notEqual(await saved(), before, 'the pause saved the game');
    const paused = await state(page);
    await page.evaluate(() => { for (let i = 0; i < 20; ++i) { window.orvalith.tap(); window.orvalith.step(4); } });
    assert.deepEqual(await state(page), paused, 'nothing moves while hidden');
    await visibility(false);
    await page.evaluate(() => { for (let i = 0; i < 30; ++i) { window.orvalith.tap(); window.orvalith.step(4); } });
    assert.notDeepEqual(await state(page), paused, 'the game plays on');
  } finally {
    await context.close();
  }
});

test('Export puts the save on the clipboard and Import reads it back a frame later', async () => {
  const context = await launch();
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
    const page = await open(context);
    await reachLobby(page);
    assert.ok(await press(page, 'Canvas2d/2_Lobby/Lobby/BT/BT_Option'));
    assert.ok(await until(page, () => shown(page, 'Canvas2d/4_Popup/Popups/Options/Buttons/Bt_Export'), 120));
    await press(page, 'Canvas2d/4_Popup/Popups/Options/Buttons/Bt_Export');
    await step(page, 2);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(copied.length > 20, `the clipboard holds the save (${copied.length} characters)`);
    const Desc = 'Canvas2d/4_Popup/Popups/Notice/Text_Desc';
    assert.match(await page.evaluate((p) => window.orvalith.text(p), Desc), /clipboard/);
    await press(page, 'Canvas2d/4_Popup/Popups/Notice/Button1');
    await step(page, 30);
    await press(page, 'Canvas2d/4_Popup/Popups/Options/Buttons/Bt_Import');
    // The browser answers through a promise; the import goes on a frame or more later.
    await page.waitForFunction((p) => { window.orvalith.step(1); return /Stage/.test(window.orvalith.text(p)); }, Desc,
                               { timeout: 10000 });
    assert.match(await page.evaluate((p) => window.orvalith.text(p), Desc), /Replace your game with this saved game\?/);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a phone turned upright letterboxes the game and taps still land', async () => {
  const context = await launch({ touch: true });
  try {
    const page = await open(context);
    await reachLobby(page);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => document.getElementById('game').height > document.getElementById('game').width);
    await step(page, 2);
    const bars = await page.evaluate(() => {
      const canvas = document.getElementById('game');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const row = (y) => { let lit = 0; for (let x = 0; x < canvas.width; ++x) lit += data[(y * canvas.width + x) * 4] > 8 ? 1 : 0; return lit; };
      return { top: row(2), middle: row(Math.floor(canvas.height / 2)), bottom: row(canvas.height - 3) };
    });
    assert.equal(bars.top, 0, 'a black bar above');
    assert.equal(bars.bottom, 0, 'and below');
    assert.ok(bars.middle > 0, 'the game between them');
    // A real tap on the Play button where it is drawn now.
    const [x, y] = await page.evaluate((p) => window.orvalith.where(p), PlayButton);
    const scale = await page.evaluate(() => document.getElementById('game').getBoundingClientRect().width /
                                              document.getElementById('game').width);
    await page.touchscreen.tap(x * scale, y * scale);
    assert.ok(await until(page, () => shown(page, TapArea), 300), 'the battle came up');
  } finally {
    await context.close();
  }
});
