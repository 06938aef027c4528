// The page of Orvalith: loads the module (WASI through browser_wasi_shim), lends it the assets
// and fonts, keeps its saved game in localStorage, and drives it: a frame per animation frame,
// pointers, the back key, the window's size, the page hidden or shown, sound and the clipboard.
import { WASI, File, Directory, PreopenDirectory, OpenFile, ConsoleStdout } from './wasi/index.js';
import { GlPresenter } from './gl.js';

const VERSION = '__ORVALITH_VERSION__';
const STORAGE = 'orvalith:';
const ERR = { ACCES: 2, IO: 29, NOSPC: 51 };  // WASI's errno numbers
const params = new URLSearchParams(location.search);
// Tests step the game themselves (window.orvalith.step) in fixed 1/60 s frames.
const testMode = params.has('test');
// The test clock: the desktop's scripted runs start on 2025-12-23 and count whole frames.
let testClock = 1766457600000;

let canvas = document.getElementById('game');
// The browser draws the frames with WebGL2 where it has a graphics card for it; otherwise the
// module composes them and the canvas shows its pixels. A WebGL2 that draws on the processor
// (SwiftShader, llvmpipe and the like, read from the device's own name) is passed over as the
// desktop passes over such a renderer: the module's compositor outruns it there.
// ?renderer=compositor (or =webgl2) picks one.
const CpuRasterizer = /swiftshader|llvmpipe|softpipe|swrast|software|basic render/i;
let gl = null;
let context = null;
let rendererReason = '';
function chooseRenderer() {
  const asked = params.get('renderer');
  if (asked !== 'compositor') {
    try { gl = GlPresenter.create(canvas, () => exports && exports.web_gl_lost()); } catch (e) {
      console.warn('orvalith: no WebGL2 drawing: ' + e.message);
      gl = null;
    }
    if (!gl && asked === 'webgl2') console.warn('orvalith: WebGL2 was asked for but the browser has none');
    if (gl && asked !== 'webgl2' && CpuRasterizer.test(gl.device)) {
      rendererReason = `WebGL2 on ${gl.device} draws on the processor`;
      gl.release();
      gl = null;
    }
  } else rendererReason = 'asked for';
  if (!gl && !rendererReason) rendererReason = 'the browser gives no WebGL2';
  if (!gl) {
    context = canvas.getContext('2d', { alpha: false });
    if (!context) {
      // A WebGL2 context that came but could not be set up holds the canvas: a new one.
      const fresh = canvas.cloneNode();
      canvas.replaceWith(fresh);
      canvas = fresh;
      context = canvas.getContext('2d', { alpha: false });
    }
  }
  return gl ? 'webgl2' : 'compositor';
}
const status = document.getElementById('status');
document.getElementById('version').textContent = 'Orvalith ' + VERSION;

let exports = null;
let memory = null;
let kept = new Uint8Array(0);  // what storage_size / storage_names found, for storage_take
let image = null;
let storageBroken = 0;  // a storage error seen: the save notice of the game tells it

const encoder = new TextEncoder();
const decoder = new TextDecoder();
const bytes = () => new Uint8Array(memory.buffer);
const text = (ptr, len) => decoder.decode(bytes().subarray(ptr, ptr + len));

// Files hold bytes; localStorage holds strings: one character per byte.
function toLatin1(view) {
  let out = '';
  for (let i = 0; i < view.length; i += 8192) out += String.fromCharCode.apply(null, view.subarray(i, i + 8192));
  return out;
}
function fromLatin1(s) {
  const out = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i) & 0xff;
  return out;
}
function storageError(e) {
  const name = e && e.name;
  console.warn('orvalith: storage: ' + (e && e.message ? e.message : e));
  if (name === 'QuotaExceededError' || name === 'NS_ERROR_DOM_QUOTA_REACHED') return -ERR.NOSPC;
  if (name === 'SecurityError') return -ERR.ACCES;
  return -ERR.IO;
}

// Hands a text to the module (its inbox); returns its byte length.
function give(s) {
  const data = encoder.encode(s);
  const ptr = exports.web_inbox(data.length);
  bytes().set(data, ptr);
  return data.length;
}
function taken(length) { return length > 0 ? text(exports.web_text(), length) : ''; }

const imports = {
  storage_size(ptr, len) {
    try {
      const value = localStorage.getItem(text(ptr, len));
      if (value === null) return -1;
      kept = fromLatin1(value);
      return kept.length;
    } catch (e) { storageError(e); return -1; }
  },
  storage_take(to) { bytes().set(kept, to); },
  storage_set(name, nameLen, value, valueLen) {
    try {
      localStorage.setItem(text(name, nameLen), toLatin1(bytes().subarray(value, value + valueLen)));
      return 0;
    } catch (e) { return (storageBroken = storageError(e)); }
  },
  storage_remove(ptr, len) {
    try { localStorage.removeItem(text(ptr, len)); return 0; } catch (e) { return storageError(e); }
  },
  storage_names(ptr, len) {
    try {
      const prefix = text(ptr, len);
      const names = [];
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key && key.startsWith(prefix)) names.push(key);
      }
      kept = encoder.encode(names.join('\n'));
      return kept.length;
    } catch (e) { storageError(e); return 0; }
  },
  now_ms() { return testMode ? testClock : Date.now(); },
  clipboard_write(ptr, len) {
    const value = text(ptr, len);
    if (!navigator.clipboard || !window.isSecureContext) return 0;
    navigator.clipboard.writeText(value).catch((e) => console.warn('orvalith: clipboard: ' + e.message));
    return 1;
  },
  clipboard_read() {
    // Answers on a later frame; without a clipboard the page's text box stands in.
    if (!navigator.clipboard || !navigator.clipboard.readText || !window.isSecureContext) { showPaste(); return; }
    navigator.clipboard.readText().then((value) => {
      give(value);
      exports.web_clipboard_answer(1);
    }, () => showPaste());
  },
  open_url(ptr, len) { window.open(text(ptr, len), '_blank', 'noopener'); },
  set_busy(shown) { document.body.style.cursor = shown ? 'progress' : ''; },
  set_full_screen(on) { setFullScreen(!!on); },
};

// The module reads its assets and fonts as files.
function folder(entries) {
  const contents = new Map();
  for (const [path, data] of entries) {
    const parts = path.split('/');
    let dir = contents;
    for (let i = 0; i < parts.length - 1; ++i) {
      if (!dir.has(parts[i])) dir.set(parts[i], new Directory(new Map()));
      dir = dir.get(parts[i]).contents;
    }
    dir.set(parts[parts.length - 1], new File(data, { readonly: true }));
  }
  return contents;
}

// One page writes the saved game: the browser's lock, held while the page lives.
function takeSaveLock() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    navigator.locks.request('orvalith-save', { ifAvailable: true }, (lock) => {
      resolve(!!lock);
      return lock ? new Promise(() => {}) : undefined;
    }).catch(() => resolve(true));
  });
}

const languageTag = () => params.get('lang') || navigator.language || 'en';
function languageCode() {
  const lang = languageTag().toLowerCase();
  return lang.startsWith('ko') ? 1 : lang.startsWith('en') ? 0 : 2;
}

// The canvas's pixels: the window's CSS size times the device's pixel ratio, bounded so the
// module draws at most about a 1600 x 900 frame (a phone's 3x screen is drawn smaller and
// scaled up by the browser).
const MaxPixels = 1600 * 900;
function fitCanvas() {
  const cssW = Math.max(1, window.innerWidth), cssH = Math.max(1, window.innerHeight);
  let ratio = window.devicePixelRatio || 1;
  if (cssW * cssH * ratio * ratio > MaxPixels) ratio = Math.sqrt(MaxPixels / (cssW * cssH));
  const w = Math.max(1, Math.round(cssW * ratio)), h = Math.max(1, Math.round(cssH * ratio));
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
    if (exports) exports.web_resize(w, h);
  }
}

function present() {
  if (gl) {
    if (gl.draw(memory, exports.web_gl_words(), exports.web_gl_word_count(), exports.web_gl_vertices(),
                exports.web_gl_vertex_count())) exports.web_gl_drawn();
    return;
  }
  const w = exports.web_width(), h = exports.web_height();
  const ptr = exports.web_pixels();
  if (!ptr || w !== canvas.width || h !== canvas.height) return;
  const view = new Uint8ClampedArray(memory.buffer, ptr, w * h * 4);
  if (!image || image.width !== w || image.height !== h || image.data.buffer !== memory.buffer || image.data.byteOffset !== ptr) {
    image = new ImageData(view, w, h);
  }
  context.putImageData(image, 0, 0);
}

// Sound: the module's mix, asked for by the browser's audio thread's clock, started by the
// first tap.
let audio = null;
function startAudio() {
  if (audio || !exports) return;
  try {
    const rate = exports.web_audio_start();
    audio = new AudioContext({ sampleRate: rate });
    const node = audio.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = (e) => {
      const n = e.outputBuffer.length;
      const ptr = exports.web_audio_render(n);
      const mixed = new Float32Array(memory.buffer, ptr, n * 2);
      const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      for (let i = 0; i < n; ++i) { left[i] = mixed[2 * i]; right[i] = mixed[2 * i + 1]; }
    };
    node.connect(audio.destination);
    audio.resume();
  } catch (e) {
    console.warn('orvalith: no sound: ' + e.message);
  }
}

function pointer(kind, e) {
  if (!exports) return;
  const r = canvas.getBoundingClientRect();
  const x = (e.clientX - r.left) * canvas.width / r.width, y = (e.clientY - r.top) * canvas.height / r.height;
  exports.web_pointer(kind, e.pointerId, x, y);
}

function setFullScreen(on) {
  const el = document.documentElement;
  if (on && !document.fullscreenElement && el.requestFullscreen) {
    el.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }, () => {});
  } else if (!on && document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  }
}

// Saves the browser may delete: told once, with Export and Import as files beside.
const bar = document.getElementById('bar');
function showBar(message) {
  document.getElementById('barText').textContent = message;
  bar.style.display = 'flex';
}
const paste = document.getElementById('paste');
function showPaste() { paste.style.display = 'flex'; document.getElementById('pasteBox').focus(); }

function exportFile() {
  const length = exports.web_export();
  const value = taken(length);
  if (!value) { showBar(ko ? '먼저 옵션에서 내보내기를 누르세요.' : 'Press Export in the options first.'); return; }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([value], { type: 'text/plain' }));
  link.download = 'orvalith-save.txt';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}
function importText(value) {
  if (!exports) return;
  give(value);
  exports.web_import_text();
}
let ko = false;

async function main() {
  ko = languageCode() === 1;
  if (ko) {
    document.documentElement.lang = 'ko';
    document.getElementById('exportFile').textContent = '파일로 내보내기';
    document.getElementById('importFile').textContent = '파일에서 가져오기';
    document.getElementById('pasteText').textContent = '내보낸 줄을 여기에 붙여 넣으세요:';
    document.getElementById('pasteOk').textContent = '가져오기';
    document.getElementById('pasteCancel').textContent = '취소';
    status.textContent = '불러오는 중…';
  }
  const fetchBytes = async (url) => {
    const r = await fetch(url);
    if (!r.ok) throw new Error(url + ': ' + r.status);
    return new Uint8Array(await r.arrayBuffer());
  };
  const [module, assetList, regular, bold, lockHeld] = await Promise.all([
    WebAssembly.compileStreaming(fetch('orvalith.wasm')),
    fetch('assets.json').then((r) => r.json()),
    fetchBytes('fonts/regular.ttf'),
    fetchBytes('fonts/bold.ttf'),
    takeSaveLock(),
  ]);
  const assets = Object.entries(assetList).map(([path, value]) => [path, encoder.encode(value)]);
  const wasi = new WASI([], [], [
    new OpenFile(new File([])),
    ConsoleStdout.lineBuffered((line) => console.log(line)),
    ConsoleStdout.lineBuffered((line) => (/error/i.test(line) ? console.warn : console.log)(line)),
    new PreopenDirectory('/assets', folder(assets)),
    new PreopenDirectory('/fonts', folder([['regular.ttf', regular], ['bold.ttf', bold]])),
  ], { debug: false });
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport, orvalith: imports });
  exports = instance.exports;
  memory = exports.memory;
  wasi.initialize(instance);

  fitCanvas();
  const renderer = chooseRenderer();
  exports.web_use_gl(gl ? 1 : 0);
  const seed = testMode ? Number(params.get('seed') || 20240601) : Math.floor(Math.random() * 2 ** 52);
  // The device's memory (GiB, where the browser tells it) and the region of its language.
  give(languageTag());
  exports.web_device(Number(navigator.deviceMemory) || 0);
  const built = exports.web_start(canvas.width, canvas.height, languageCode(), lockHeld ? 1 : 0, seed);
  status.style.display = 'none';
  if (built !== 0) console.warn('orvalith: the game could not be built');

  // Input.
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    startAudio();
    if (canvas.setPointerCapture) try { canvas.setPointerCapture(e.pointerId); } catch (_) {}
    pointer(0, e);
  });
  canvas.addEventListener('pointermove', (e) => pointer(1, e));
  canvas.addEventListener('pointerup', (e) => pointer(2, e));
  canvas.addEventListener('pointercancel', (e) => pointer(3, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') { e.preventDefault(); if (!e.repeat) exports.web_back(); }
    else if (e.key === 'F11') { e.preventDefault(); setFullScreen(!document.fullscreenElement); }
  });
  // The phone's back gesture goes back in the history: one entry of our own stands in for it.
  history.pushState({ orvalith: true }, '');
  window.addEventListener('popstate', () => {
    exports.web_back();
    history.pushState({ orvalith: true }, '');
  });
  window.addEventListener('resize', fitCanvas);
  if (screen.orientation) screen.orientation.addEventListener('change', fitCanvas);
  document.addEventListener('visibilitychange', () => exports.web_pause(document.hidden ? 1 : 0));
  window.addEventListener('pagehide', () => { exports.web_pause(1); exports.web_flush(); });
  window.addEventListener('pageshow', (e) => { if (e.persisted) exports.web_pause(document.hidden ? 1 : 0); });
  document.getElementById('fullscreen').addEventListener('click', () => setFullScreen(!document.fullscreenElement));
  document.getElementById('barClose').addEventListener('click', () => (bar.style.display = 'none'));
  document.getElementById('exportFile').addEventListener('click', exportFile);
  const fileInput = document.getElementById('fileInput');
  document.getElementById('importFile').addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', async () => {
    const file = fileInput.files && fileInput.files[0];
    if (file) importText(await file.text());
    fileInput.value = '';
  });
  document.getElementById('pasteOk').addEventListener('click', () => {
    paste.style.display = 'none';
    importText(document.getElementById('pasteBox').value);
  });
  document.getElementById('pasteCancel').addEventListener('click', () => (paste.style.display = 'none'));

  // Saves the browser may delete unless it keeps them: said once, with the files beside.
  if (!lockHeld) {
    showBar(ko ? '다른 탭에서 게임이 실행 중입니다. 이 탭은 저장하지 않습니다.'
               : 'The game is open in another tab: this tab plays without saving.');
  } else if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then((already) => already || navigator.storage.persist()).then((granted) => {
      window.orvalithPersisted = granted;
      let told = false;
      try { told = localStorage.getItem(STORAGE + 'persist-told') === '1'; } catch (_) {}
      if (!granted && !told) {
        showBar(ko ? '이 브라우저는 저장을 지울 수 있습니다. 파일로 내보내 두세요.'
                   : 'This browser may delete the saved game. Keep a copy as a file.');
        try { localStorage.setItem(STORAGE + 'persist-told', '1'); } catch (_) {}
      }
    });
  }

  // Frames. The first lobby frame's time (from the navigation on) is kept for the benchmark.
  let last = performance.now();
  let lobbyPath = 0;
  const frame = (now) => {
    const elapsed = Math.min(Math.max((now - last) / 1000, 0), 1 / 3);
    last = now;
    fitCanvas();
    if (exports.web_frame(elapsed) === 0) present();
    if (window.orvalithLobbyAt === undefined) {
      lobbyPath = lobbyPath || give('Canvas2d/2_Lobby/Lobby');
      if (exports.web_test_shown() === 1) window.orvalithLobbyAt = performance.now();
      else lobbyPath = 0;
    }
    requestAnimationFrame(frame);
  };
  if (!testMode) requestAnimationFrame(frame);

  // What tests and the benchmark page drive the game with.
  window.orvalith = {
    version: VERSION,
    lockHeld,
    step(frames = 1, seconds = 1 / 60) {
      let result = 0;
      for (let i = 0; i < frames && result === 0; ++i) {
        testClock += seconds * 1000;
        result = exports.web_frame(seconds);
      }
      present();
      return result;
    },
    press(path) { give(path); return exports.web_test_press() === 1; },
    shown(path) { give(path); return exports.web_test_shown() === 1; },
    where(path) { give(path); return taken(exports.web_test_where()).split(' ').map(Number); },
    tap() { return exports.web_test_tap() === 1; },
    shownChildren(path) { give(path); return exports.web_test_shown_children(); },
    text(path) { give(path); return taken(exports.web_test_text()); },
    state() { const [gold, stage] = taken(exports.web_test_state()).split(' '); return { gold, stage: Number(stage) }; },
    saveProblem() { return exports.web_save_problem(); },
    system() { const [memory, country] = taken(exports.web_test_system()).split(' '); return { memory: Number(memory), country }; },
    // Saves written one after the other, each marked done in localStorage once it is whole.
    saveLoop(count, from = 1) {
      for (let i = from; i < from + count; ++i) {
        exports.web_test_save(i);
        localStorage.setItem('orvalith-test-saved', String(i));
      }
    },
    saved() {
      const [value, generation, restored] = taken(exports.web_test_saved()).split(' ');
      return { value: Number(value), generation, restored: restored === '1' };
    },
    records() { return taken(exports.web_test_records()).split('\n').filter((line) => line); },
    run() { last = performance.now(); requestAnimationFrame(frame); },
    // How frames are drawn ('webgl2' or 'compositor'), and by what device.
    renderer,
    device: gl ? gl.device : 'the module\'s compositor',
    // Why the compositor draws, when it does.
    rendererReason,
    // The last frame as the canvas shows it: RGBA bytes, rows from the top.
    pixels() {
      present();
      return gl ? gl.pixels() : context.getImageData(0, 0, canvas.width, canvas.height).data;
    },
    exports,
  };
  document.dispatchEvent(new Event('orvalith-ready'));
}

main().catch((e) => {
  status.textContent = 'Orvalith cannot start here: ' + e.message;
  console.error(e);
});

// Offline after one visit (a secure context only: https, or this machine's own address).
if ('serviceWorker' in navigator && window.isSecureContext && !params.has('nosw')) {
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn('orvalith: no offline copy: ' + e.message));
}
