// The page's targets, measured in headless Chromium on this machine (never asserted):
//   WEB_BENCH=1 scripts/build-web.sh && node bench/web_bench.mjs [SECONDS]
// Both of the page's ways of drawing are measured in one run: WebGL2 (what the page uses where
// the browser has it) and the module's compositor (its fallback, ?renderer=compositor).
// ORVALITH_SITE_BEFORE=<another built site> measures that one too, as it draws, beside them
// (ORVALITH_BEFORE_BOTH=1: both ways of drawing).
// - the heaviest battle (bench/HeaviestBattle.h) in the benchmark page: the module's own work
//   per frame (median, p99), the page's frame rate, the renderer process's resident memory;
// - what holds the renderer's memory (rendererHeldBy): Chromium's code and files against its
//   anonymous memory, the module's memory and what the module keeps in it (the benchmark
//   page's moduleHolds), Chromium's allocators; a blank page's beside it for scale;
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
// The flags of a player's browser, with nothing about the GPU: on this machine, which has none,
// Chromium itself falls back to SwiftShader (its processor-drawn Vulkan under ANGLE) for WebGL2
// and the page's canvas, as it does for a player without a GPU.
const Flags = ['--headless', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

const before = process.env.ORVALITH_SITE_BEFORE;

// Playwright starts each browser on a fresh profile of its own.
async function browser() {
  const b = await chromium.launch({ executablePath, headless: true, args: Flags });
  return { b };
}
// The resident memory of the browser's largest process of a type ('renderer': the page's;
// 'gpu': where SwiftShader keeps the textures and draws), Linux, in MiB: the process ids come
// from the browser itself (SystemInfo.getProcessInfo), their sizes from /proc. The renderer of
// the browser's own pages (its omnibox popup, about 160 MiB here, which headless Chromium keeps
// as well) is not the game's and is left out. `own`: its private part only (anonymous and
// shared-memory pages, about what Chromium's task manager calls its memory footprint), without
// the pages of Chromium's own code that every renderer maps (about 90 MiB of a blank page's
// 117 MiB here).
async function processMemory(b, type = 'renderer', own = false) {
  const cdp = await b.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let most = 0;
  for (const p of processInfo) {
    if (p.type.toLowerCase() !== type) continue;
    try {
      if (fs.readFileSync(`/proc/${p.id}/cmdline`, 'utf8').includes('--top-chrome-webui')) continue;
      const status = fs.readFileSync(`/proc/${p.id}/status`, 'utf8');
      const kib = (key) => Number((new RegExp(key + ':\\s+(\\d+)').exec(status) || [0, 0])[1]);
      most = Math.max(most, (own ? kib('RssAnon') + kib('RssShmem') : kib('VmRSS')) / 1024);
    } catch { /* gone */ }
  }
  await cdp.detach();
  return most;
}
const rendererMemory = (b) => processMemory(b, 'renderer');
// What holds the page's renderer (MiB), from its /proc/<pid>/smaps_rollup and Chromium's own
// measures: the pages of Chromium's code and files (shared with every renderer; a blank
// page's renderer has most of them too), its anonymous memory (the module's memory, V8's heaps
// and compiled code, Blink's and Skia's allocations), the shared memory it draws through with
// the GPU process and the compositor (the canvas's frames, command buffers), the module's
// memory and the JavaScript heap in use.
async function rendererBreakdown(b, page) {
  const cdp = await b.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  let status = null, most = 0, pid = 0;
  for (const p of processInfo) {
    if (p.type.toLowerCase() !== 'renderer') continue;
    try {
      if (fs.readFileSync(`/proc/${p.id}/cmdline`, 'utf8').includes('--top-chrome-webui')) continue;
      const text = fs.readFileSync(`/proc/${p.id}/status`, 'utf8');
      const kib = (key) => Number((new RegExp(key + ':\\s+(\\d+)').exec(text) || [0, 0])[1]);
      if (kib('VmRSS') > most) { most = kib('VmRSS'); status = kib; pid = p.id; }
    } catch { /* gone */ }
  }
  // The same from the kernel's summary of its mappings: what only this process holds
  // (Private_*) against the pages it shares with every other renderer.
  const rollup = {};
  try {
    for (const m of fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').matchAll(/^(\w+):\s+(\d+) kB/gm)) rollup[m[1]] = Number(m[2]) / 1024;
  } catch { /* gone */ }
  const pageCdp = await page.context().newCDPSession(page);
  await pageCdp.send('Performance.enable');
  const { metrics } = await pageCdp.send('Performance.getMetrics');
  const dom = await pageCdp.send('Memory.getDOMCounters');
  await pageCdp.detach();
  const metric = (name) => (metrics.find((m) => m.name === name) || { value: 0 }).value / 1048576;
  const mib = (key) => status(key) / 1024;
  return status && {
    resident: mib('VmRSS'), files: mib('RssFile'), anonymous: mib('RssAnon'), shared: mib('RssShmem'),
    moduleMemory: await page.evaluate(() => {
      const module = window.orvalith ? window.orvalith.exports : window.benchExports;  // none on a blank page
      return module ? module.memory.buffer.byteLength / 1048576 : 0;
    }),
    jsHeapUsed: metric('JSHeapUsedSize'), jsHeapTotal: metric('JSHeapTotalSize'), domNodes: dom.nodes,
    privateDirty: rollup.Private_Dirty || 0, privateClean: rollup.Private_Clean || 0,
    sharedClean: rollup.Shared_Clean || 0, proportional: rollup.Pss || 0,
    allocators: await allocatorSizes(b, pid),
  };
}
// Chromium's own account of the renderer's memory (a memory-infra dump, MiB): its allocators
// (malloc: Blink's, Skia's and V8's own structures, the module's compiled code's tables and
// its bytes; partition_alloc: Blink's buffers and ArrayBuffers; v8: the JavaScript heaps;
// canvas: the canvas's drawing surface; shared_memory: the frames handed to the compositor).
// The module's memory is none of them.
async function allocatorSizes(b, pid) {
  const cdp = await b.newBrowserCDPSession();
  const events = [];
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  const sizes = {};
  try {
    await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['disabled-by-default-memory-infra'],
      excludedCategories: ['*'], memoryDumpConfig: { triggers: [] } }, transferMode: 'ReportEvents' });
    await cdp.send('Tracing.requestMemoryDump', { deterministic: true, levelOfDetail: 'detailed' });
    await cdp.send('Tracing.end');
    await complete;
    for (const e of events) {
      if (e.ph !== 'v' || e.pid !== pid || !e.args.dumps.allocators) continue;
      for (const [name, a] of Object.entries(e.args.dumps.allocators)) {
        const size = a.attrs && a.attrs.size;
        if (!name.includes('/') && size) sizes[name] = parseInt(size.value, 16) / 1048576;
      }
    }
  } catch (e) { sizes.error = e.message; }
  await cdp.detach();
  return sizes;
}
async function fps(page, forSeconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let n = 0; const start = performance.now();
    const count = (now) => { ++n; if (now - start < s * 1000) requestAnimationFrame(count); else resolve(n / ((now - start) / 1000)); };
    requestAnimationFrame(count);
  }), forSeconds);
}

// The targets for the page built in `site`, drawing with `renderer` ('' as the page picks).
async function measure(site, renderer) {
  const server = await serve(site, { port: 0 });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const query = renderer ? `renderer=${renderer}&` : '';
  const result = {};
  {
    const { b } = await browser();
    const page = await b.newPage({ viewport: { width: 1280, height: 720 } });
    await page.goto(`${origin}/bench/?${query}variant=0&seconds=${seconds}`);
    await page.waitForFunction(() => window.benchResult, null, { timeout: (seconds + 120) * 1000, polling: 1000 });
    result.heaviest = await page.evaluate(() => window.benchResult);
    result.heaviest.rendererMiB = await rendererMemory(b);
    result.heaviest.rendererOwnMiB = await processMemory(b, 'renderer', true);
    result.heaviest.gpuProcessMiB = await processMemory(b, 'gpu');
    result.heaviest.rendererHeldBy = await rendererBreakdown(b, page);
    await b.close();
  }
  {
    const { b } = await browser();
    const context = await b.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(`${origin}/?${query}nosw`);
    await page.waitForFunction(() => window.orvalithLobbyAt !== undefined, null, { timeout: 30000 });
    result.renderer = await page.evaluate(() => window.orvalith.renderer || 'compositor');
    result.device = await page.evaluate(() => window.orvalith.device || 'the module\'s compositor');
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
    result.battleRendererOwnMiB = await processMemory(b, 'renderer', true);
    result.battleModuleMiB = await page.evaluate(() => window.orvalith.exports.memory.buffer.byteLength / 1048576);
    result.battleRendererHeldBy = await rendererBreakdown(b, page);
    await b.close();
  }
  server.close();
  result.transferMiB = result.transfer.bytes / (1024 * 1024);
  delete result.transfer.files;
  return result;
}

// For scale: the renderer of a blank page in the same browser.
async function blankRenderer() {
  const { b } = await browser();
  const page = await b.newPage();
  await page.goto('about:blank');
  await page.waitForTimeout(2000);
  const figures = { rendererMiB: await rendererMemory(b), rendererOwnMiB: await processMemory(b, 'renderer', true),
    rendererHeldBy: await rendererBreakdown(b, page) };
  await b.close();
  return figures;
}

const results = {
  blankPage: await blankRenderer(),
  webgl2: await measure(site, 'webgl2'),
  compositor: await measure(site, 'compositor'),
};
// The other site as it draws by itself, or, with ORVALITH_BEFORE_BOTH=1, both ways as above.
if (before && process.env.ORVALITH_BEFORE_BOTH === '1') {
  results.beforeWebgl2 = await measure(before, 'webgl2');
  results.beforeCompositor = await measure(before, 'compositor');
} else if (before) results.before = await measure(before, '');
console.log(JSON.stringify(results, null, 2));
