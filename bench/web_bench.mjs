// The page's targets, measured in headless Chromium on this machine (never asserted):
//   WEB_BENCH=1 scripts/build-web.sh && node bench/web_bench.mjs [SECONDS]
// - the heaviest battle (bench/HeaviestBattle.h) in the benchmark page: the module's own work
//   per frame (median, p99), the page's frame rate, the renderer process's resident memory;
// - the game page's frame rate in the lobby and in a normal battle;
// - navigation to the first lobby frame, cold (a fresh profile) and warm (a reload);
// - what the page transfers (module, fonts, scripts, assets; as sent, compressed).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = await import(path.join(top, 'web/node_modules/playwright-core/index.mjs'));
const { serve } = await import(path.join(top, 'web/serve.mjs'));
const site = process.env.ORVALITH_SITE || path.join(top, 'build-web/site');
const seconds = Number(process.argv[2] || 30);
const executablePath = process.env.ORVALITH_CHROMIUM || '/usr/bin/chromium';
const Flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

const server = await serve(site, { port: 0 });
const origin = `http://127.0.0.1:${server.address().port}`;

// Playwright starts each browser on a fresh profile of its own.
async function browser() {
  const b = await chromium.launch({ executablePath, headless: true, args: Flags });
  return { b };
}
// The resident memory of the browser's largest renderer process (Linux), in MiB: the process
// ids come from the browser itself (SystemInfo.getProcessInfo), their sizes from /proc.
async function rendererMemory(b) {
  const cdp = await b.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let most = 0;
  for (const p of processInfo) {
    if (p.type !== 'renderer') continue;
    try {
      const rss = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${p.id}/status`, 'utf8'));
      if (rss) most = Math.max(most, Number(rss[1]) / 1024);
    } catch { /* gone */ }
  }
  await cdp.detach();
  return most;
}
async function fps(page, forSeconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let n = 0; const start = performance.now();
    const count = (now) => { ++n; if (now - start < s * 1000) requestAnimationFrame(count); else resolve(n / ((now - start) / 1000)); };
    requestAnimationFrame(count);
  }), forSeconds);
}

const result = {};
{
  const { b } = await browser();
  const page = await b.newPage({ viewport: { width: 1280, height: 720 } });
  await page.goto(`${origin}/bench/?variant=0&seconds=${seconds}`);
  await page.waitForFunction(() => window.benchResult, null, { timeout: (seconds + 120) * 1000, polling: 1000 });
  result.heaviest = await page.evaluate(() => window.benchResult);
  result.heaviest.rendererMiB = await rendererMemory(b);
  await b.close();
}
{
  const { b } = await browser();
  const context = await b.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(`${origin}/?nosw`);
  await page.waitForFunction(() => window.orvalithLobbyAt !== undefined, null, { timeout: 30000 });
  result.firstLobbyColdMs = await page.evaluate(() => window.orvalithLobbyAt);
  result.transfer = await page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return { bytes: entries.reduce((sum, e) => sum + (e.transferSize || e.encodedBodySize || 0), 0),
      files: entries.map((e) => [e.name.replace(location.origin, ''), e.encodedBodySize]) };
  });
  // Warm: the same files again from the browser's cache, before a battle makes the player a
  // returning one (whose title waits for a tap).
  await page.reload();
  await page.waitForFunction(() => window.orvalithLobbyAt !== undefined, null, { timeout: 30000 });
  result.firstLobbyWarmMs = await page.evaluate(() => window.orvalithLobbyAt);
  result.lobbyFps = await fps(page, seconds);
  await page.evaluate(() => window.orvalith.press('Canvas2d/2_Lobby/Lobby/BT/BT_Start'));
  await page.waitForTimeout(2000);
  // A normal battle: a tap every 100 ms meanwhile.
  await page.evaluate(() => { window.benchTapper = setInterval(() => window.orvalith.tap(), 100); });
  result.battleFps = await fps(page, seconds);
  result.battleRendererMiB = await rendererMemory(b);
  result.battleModuleMiB = await page.evaluate(() => window.orvalith.exports.memory.buffer.byteLength / 1048576);
  await b.close();
}
server.close();
result.transferMiB = result.transfer.bytes / (1024 * 1024);
delete result.transfer.files;
console.log(JSON.stringify(result, null, 2));
