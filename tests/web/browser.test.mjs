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
import https from 'node:https';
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

// No GPU here: Chromium draws WebGL2 with SwiftShader on the processor, as it does for a player
// without one (allowed explicitly, as later Chromiums ask).
const Flags = ['--headless', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run', '--disable-background-networking',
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
    // Headless Chromium here has no GPU: its WebGL2 is SwiftShader, passed over for the compositor.
    const chosen = await page.evaluate(() => [window.orvalith.renderer, window.orvalith.rendererReason]);
    assert.deepEqual([chosen[0], /SwiftShader/i.test(chosen[1])], ['compositor', true], chosen.join(': '));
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
    // The local game service's records of it: the first magic upgrade's achievement, the scores.
    const records = await page.evaluate(() => window.orvalith.records());
    assert.ok(records.some((line) => /^achievement \S+ 100$/.test(line)), records.join('; '));
    assert.ok(records.some((line) => line.startsWith('leaderboard ')), records.join('; '));
    await page.reload();
    await page.waitForFunction(() => window.orvalith, null, { timeout: 30000 });
    await step(page, 1);
    assert.deepEqual(await state(page), bought);
    // (The start reports the scores of the player it loaded, here the upgraded magic's level.)
    const kept = await page.evaluate(() => window.orvalith.records());
    for (const line of records) assert.ok(kept.includes(line), `kept after the reload: ${line} (${kept.join('; ')})`);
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

let desktopLobby = null;
function desktopLobbyFrame() {
  if (desktopLobby) return desktopLobby;
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'orvalith-frame-')), 'lobby.png');
  folders.push(path.dirname(file));
  execFileSync(desktopGame, ['--screenshot', file, '--frames', '90', '--screen', 'lobby'], { stdio: 'ignore' });
  desktopLobby = fs.readFileSync(file).toString('base64');
  return desktopLobby;
}

// The same seeded new player, 90 frames of 1/60 s, 1280 x 720, read back from the canvas as it
// shows it. The module's compositor is the desktop's, so its pictures match exactly; WebGL2
// samples the full-size pictures (mipmapped, bilinear) where the compositor copies them made
// at the shown size, so their edges and fine lines may differ a little; texts come from the
// same glyph cache on both (the page's fonts are the desktop's cut down to the game's
// characters), drawn as quads of the atlas by WebGL2. A pixel matches when each channel is
// within 32 of the desktop's pixel there or at one of its eight neighbours; 99 % of them must,
// on either path, and on the compositor 99 % must be the desktop's exactly.
for (const renderer of ['webgl2', 'compositor']) test(`a lobby frame drawn in the page (${renderer}) is the desktop software renderer's picture`, async (t) => {
  const png = desktopLobbyFrame();
  const context = await launch();
  try {
    const page = await open(context, `test&seed=20240601&nosw&renderer=${renderer}`);
    assert.equal(await page.evaluate(() => window.orvalith.renderer), renderer,
                 `the page draws with ${renderer} (${await page.evaluate(() => window.orvalith.device)})`);
    const result = await page.evaluate(async ([png, frames]) => {
      window.orvalith.step(frames);
      const canvas = document.getElementById('game');
      const mine = window.orvalith.pixels();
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
    }, [png, 90]);
    assert.equal(result.size, undefined, `sizes ${result.size}`);
    t.diagnostic(`${renderer}: ${(result.same * 100).toFixed(2)} % of the pixels alike, ${(result.near * 100).toFixed(2)} % near`);
    // The compositor draws what the desktop's does, with the same glyphs: alike but for what
    // differs between the machines. The browser's own blending and filtering differ by a little.
    if (renderer === 'compositor') assert.ok(result.same >= 0.99, `${(result.same * 100).toFixed(2)} % of the pixels are the desktop's`);
    assert.ok(result.near >= 0.99, `${(result.near * 100).toFixed(2)} % of the pixels match (${(result.same * 100).toFixed(2)} % exactly)`);
  } finally {
    await context.close();
  }
});

test('the WebGL2 page that loses its context draws the same lobby again once it is back', async () => {
  const context = await launch();
  try {
    const page = await open(context, 'test&seed=20240601&nosw&renderer=webgl2');
    await reachLobby(page);
    await step(page, 60);
    // The share of pixels of the frame drawn now that are within 8 of `kept`'s.
    const frame = (kept) => page.evaluate((k) => {
      window.orvalith.step(1);
      const data = window.orvalith.pixels();
      if (!k) { window.keptFrame = data; return 1; }
      const old = window.keptFrame;
      let same = 0;
      for (let i = 0; i < data.length; i += 4) {
        same += Math.abs(data[i] - old[i]) <= 8 && Math.abs(data[i + 1] - old[i + 1]) <= 8 &&
                Math.abs(data[i + 2] - old[i + 2]) <= 8 ? 1 : 0;
      }
      return same / (data.length / 4);
    }, kept);
    await frame(false);
    // A phone's browser takes the GPU from a page in the background: every texture is gone.
    await page.evaluate(() => new Promise((resolve) => {
      const canvas = document.getElementById('game');
      const lose = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
      canvas.addEventListener('webglcontextrestored', () => resolve(), { once: true });
      lose.loseContext();
      setTimeout(() => lose.restoreContext(), 50);
    }));
    const same = await frame(true);
    assert.ok(same >= 0.97, `${(same * 100).toFixed(2)} % of the pixels as before`);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a WebGL2 on a graphics card draws the page', async () => {
  const context = await launch();
  try {
    // As a phone's browser names its GPU.
    await context.addInitScript(() => {
      const real = WebGL2RenderingContext.prototype.getParameter;
      WebGL2RenderingContext.prototype.getParameter = function (name) {
        const info = this.getExtension('WEBGL_debug_renderer_info');
        return info && name === info.UNMASKED_RENDERER_WEBGL ? 'Adreno (TM) 650' : real.call(this, name);
      };
    });
    const page = await open(context);
    assert.equal(await page.evaluate(() => window.orvalith.renderer), 'webgl2');
    await reachLobby(page);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a browser without WebGL2 plays on the module\'s compositor', async () => {
  const context = await launch();
  try {
    // As a browser without a GPU, whose WebGL2 is turned off, answers.
    await context.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    const page = await open(context);
    assert.equal(await page.evaluate(() => window.orvalith.renderer), 'compositor');
    await reachBattle(page);
    await page.evaluate(() => { for (let i = 0; i < 30; ++i) { window.orvalith.tap(); window.orvalith.step(4); } });
    const shown = await page.evaluate(() => {
      const data = window.orvalith.pixels();
      let lit = 0;
      for (let i = 0; i < data.length; i += 4) lit += data[i] + data[i + 1] + data[i + 2] > 60 ? 1 : 0;
      return lit / (data.length / 4);
    });
    assert.ok(shown > 0.5, `the battle shows (${(shown * 100).toFixed(1)} % of the pixels lit)`);
    assert.ok(Number((await state(page)).gold) > 0, 'and plays');
    assert.deepEqual(page.errors, []);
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
      const data = window.orvalith.pixels();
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

test('the page reports the device\'s memory and the country of the browser\'s language, as the desktop does', async () => {
  const Overlay = 'Canvas2d/Fps';
  for (const [locale, country] of [['ko-KR', 'KR'], ['en-GB', 'GB']]) {
    const context = await launch({ locale });
    try {
      const page = await open(context);
      const gigabytes = await page.evaluate(() => navigator.deviceMemory);
      assert.ok(gigabytes > 0, 'Chromium tells the device\'s memory');
      const system = await page.evaluate(() => window.orvalith.system());
      assert.deepEqual(system, { memory: Math.round(gigabytes * 1024), country });
      await step(page, 60);
      const overlay = await page.evaluate((p) => window.orvalith.text(p), Overlay);
      assert.ok(overlay.endsWith('/' + system.memory.toLocaleString('en-US') + 'm'), overlay);
    } finally {
      await context.close();
    }
  }
  // A browser that does not tell: an unknown memory, and no country for a language alone.
  const context = await launch();
  try {
    await context.addInitScript(() => {
      Object.defineProperty(Navigator.prototype, 'deviceMemory', { configurable: true, get: () => undefined });
      Object.defineProperty(Navigator.prototype, 'language', { configurable: true, get: () => 'en' });
    });
    const page = await open(context);
    assert.deepEqual(await page.evaluate(() => window.orvalith.system()), { memory: 0, country: '' });
    await step(page, 60);
    const overlay = await page.evaluate((p) => window.orvalith.text(p), Overlay);
    assert.match(overlay, /k\/\?m$/, overlay);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a tab killed while saves are being written leaves the last completed save or the one before, whole', async () => {
  // Not a persistent profile: the browser's own session keeps localStorage while a tab's
  // renderer process is killed, as a phone's browser keeps it when it kills a tab.
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: Flags });
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await open(context, 'test&nosw');
    await reachBattle(page);
    await page.evaluate(() => { for (let i = 0; i < 30; ++i) { window.orvalith.tap(); window.orvalith.step(4); } });
    // Hidden, the game saves all it has (and stands still).
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.evaluate(() => window.orvalith.saveLoop(5));
    const before = await state(page);
    const total = 200000;
    const running = page.evaluate((n) => window.orvalith.saveLoop(n, 6), total).catch(() => 'killed');
    await new Promise((resolve) => setTimeout(resolve, 1500));
    // Every renderer process of this browser, killed at once (SIGKILL: no unload, no flush).
    const cdp = await browser.newBrowserCDPSession();
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    const renderers = processInfo.filter((p) => p.type === 'renderer').map((p) => p.id);
    assert.ok(renderers.length > 0);
    for (const id of renderers) { try { process.kill(id, 'SIGKILL'); } catch { /* gone */ } }
    assert.equal(await running, 'killed', 'the tab died in the middle of the saves');

    const next = await open(context, 'test&nosw');
    const done = Number(await next.evaluate(() => localStorage.getItem('orvalith-test-saved')));
    assert.ok(done > 5 && done < 5 + total, `saves completed before the kill: ${done}`);
    const saved = await next.evaluate(() => window.orvalith.saved());
    assert.equal(saved.restored, false, 'no damaged file was met');
    assert.ok(['current', 'previous'].includes(saved.generation), `read from ${saved.generation}`);
    assert.ok(saved.value >= done - 1 && saved.value <= done + 1,
              `the save read (${saved.value}) is the last one completed (${done}) or the one before`);
    await step(next, 1);
    assert.deepEqual(await state(next), before, 'the game\'s own values are whole');
    assert.deepEqual(next.errors, []);
  } finally {
    await browser.close();
  }
});

test('F11 and the corner button put the page in full screen, landscape where allowed, and back', async () => {
  const context = await launch();
  try {
    await context.addInitScript(() => {
      window.orientationLocks = [];
      if (screen.orientation) {
        screen.orientation.lock = (kind) => {
          window.orientationLocks.push(kind);
          return Promise.reject(new DOMException('not on this device', 'NotSupportedError'));
        };
      }
    });
    const page = await open(context);
    await reachLobby(page);
    const full = () => page.evaluate(() => document.fullscreenElement !== null);
    assert.equal(await full(), false);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    await page.waitForFunction(() => window.orientationLocks.length === 1);
    assert.deepEqual(await page.evaluate(() => window.orientationLocks), ['landscape']);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    await page.waitForFunction(() => window.orientationLocks.length === 2);
    await step(page, 2);
    assert.ok(await shown(page, PlayButton), 'the game plays on in full screen');
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('served over https with a certificate made here, the page is a secure context on the network and keeps an offline copy', async () => {
  // A name of the network (not this machine's own address, which a browser trusts over plain
  // http too) mapped to the loopback server.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orvalith-cert-'));
  folders.push(dir);
  execFileSync(path.join(top, 'scripts/web-cert.sh'), [dir], { stdio: 'ignore' });
  const key = path.join(dir, 'key.pem'), cert = path.join(dir, 'cert.pem');
  const secure = await serve(site, { port: 0, cert, key });
  const plain = await serve(site, { port: 0 });
  // A device that trusts the authority of the certificates takes the server's as valid for
  // this machine's address.
  const trusted = await new Promise((resolve, reject) => {
    https.get({ host: '127.0.0.1', port: secure.address().port, path: '/version.txt', ca: fs.readFileSync(path.join(dir, 'ca.pem')) },
      (r) => { r.resume(); resolve(r.socket.authorized); }).on('error', reject);
  });
  assert.equal(trusted, true, 'the certificate is the authority\'s, for this address');
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true,
    args: [...Flags, '--host-resolver-rules=MAP orvalith.test 127.0.0.1', '--ignore-certificate-errors'] });
  try {
    const context = await browser.newContext({ ignoreHTTPSErrors: true, viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`http://orvalith.test:${plain.address().port}/?test`);
    await page.waitForFunction(() => window.orvalith, null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.isSecureContext), false, 'plain http on the network is not secure');
    await page.goto(`https://orvalith.test:${secure.address().port}/?test`);
    await page.waitForFunction(() => window.orvalith, null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => location.protocol + ' ' + window.isSecureContext), 'https: true');
    const scope = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.scope));
    assert.equal(scope, `https://orvalith.test:${secure.address().port}/`);
    await reachLobby(page);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    secure.close();
    plain.close();
  }
});
