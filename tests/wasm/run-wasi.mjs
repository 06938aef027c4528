// Runs a wasm32-wasi program (WASI preview 1) under Node's built-in WASI, as a native test
// program runs: its arguments, its output on this process's stdout and stderr, its exit code.
//
//   node --no-warnings run-wasi.mjs [--dir=FOLDER]... program.wasm [arguments...]
//
// Each --dir folder is lent to the program at its own path (read and write: Node's WASI has no
// read-only folders). The program also gets a fresh temporary folder as /tmp (TMPDIR=/tmp),
// removed afterwards unless ORVALITH_WASI_KEEP_TMP is set. Environment variables starting
// with GTEST_ or ORVALITH_ are passed through. A trap (abort, unreachable code, an out of
// bounds access) ends the run with code 134, as an abort does natively.
import { WASI } from 'node:wasi';
import { mkdtempSync, readFileSync, realpathSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import process from 'node:process';
import { setFlagsFromString } from 'node:v8';

// Node 20 calls its WASI functions as V8 "fast API" calls, in which no garbage collection may
// happen; but uvwasi's allocations report their memory to V8 and can start one there. The heap
// is then damaged: a crash at random, most often at exit, after a program that opened many
// files or grew its memory (game_tests crashed in about one run of six). Without fast calls
// (set before any module is compiled) nothing collects inside a WASI call.
setFlagsFromString('--no-turbo-fast-api-calls');

function usage(message) {
  process.stderr.write(`run-wasi: ${message}\nusage: node run-wasi.mjs [--dir=FOLDER]... program.wasm [arguments...]\n`);
  process.exit(2);
}

const argv = process.argv.slice(2);
const dirs = [];
while (argv.length && argv[0].startsWith('--dir=')) dirs.push(resolve(argv.shift().slice('--dir='.length)));
const program = argv.shift();
if (!program) usage('no program given');

let bytes;
try {
  bytes = readFileSync(program);
} catch (error) {
  usage(`cannot read ${program}: ${error.message}`);
}

const scratch = mkdtempSync(join(tmpdir(), 'orvalith-wasi-'));
const preopens = { '/tmp': scratch };
for (const dir of dirs) {
  try {
    preopens[dir] = realpathSync(dir);
  } catch (error) {
    usage(`cannot lend ${dir}: ${error.message}`);
  }
}

const env = { TMPDIR: '/tmp', HOME: '/tmp' };
for (const [name, value] of Object.entries(process.env))
  if (name.startsWith('GTEST_') || name.startsWith('ORVALITH_')) env[name] = value;

const wasi = new WASI({ version: 'preview1', args: [basename(program), ...argv], env, preopens, returnOnExit: true });

let code;
try {
  const module = await WebAssembly.compile(bytes);
  const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
  code = wasi.start(instance);
} catch (error) {
  process.stderr.write(`run-wasi: ${basename(program)} stopped: ${error instanceof WebAssembly.RuntimeError ? 'trap: ' : ''}${error.stack ?? error}\n`);
  code = 134;
} finally {
  if (!process.env.ORVALITH_WASI_KEEP_TMP) rmSync(scratch, { recursive: true, force: true });
  else process.stderr.write(`run-wasi: the program's /tmp is kept in ${scratch}\n`);
}
process.exitCode = code;
