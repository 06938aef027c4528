// Serves the built page (gzip where the browser takes it), on 127.0.0.1:8080 unless asked:
//   node web/serve.mjs SITE [--host H] [--port P] [--https CERT KEY]
import http from 'node:http';
import https from 'node:https';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
};
const packed = new Map();  // path -> gzip bytes

function handler(root) { return (req, res) => handle(root, req, res); }

function handle(root, req, res) {
  const url = new URL(req.url, 'http://page');
  let file = path.normalize(decodeURIComponent(url.pathname));
  if (file.endsWith('/')) file += 'index.html';
  const full = path.join(root, file);
  // Only what lies inside the site is served.
  if (!full.startsWith(root + path.sep) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
    res.writeHead(404, { 'content-type': 'text/plain' });
    res.end('not found');
    return;
  }
  const headers = { 'content-type': types[path.extname(full)] || 'application/octet-stream', 'cache-control': 'no-cache' };
  let body = fs.readFileSync(full);
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    const stamp = full + ':' + fs.statSync(full).mtimeMs;
    if (!packed.has(stamp)) packed.set(stamp, zlib.gzipSync(body, { level: 9 }));
    body = packed.get(stamp);
    headers['content-encoding'] = 'gzip';
  }
  headers['content-length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
}

/// Serves `root` on host:port (0: any free port); resolves to the listening server.
export function serve(root, { host = '127.0.0.1', port = 8080, cert = null, key = null } = {}) {
  const site = path.resolve(root);
  const server = cert ? https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) }, handler(site))
                      : http.createServer(handler(site));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
  const httpsAt = args.indexOf('--https');
  const host = option('--host', '127.0.0.1');
  const server = await serve(args[0] || 'build-web/site', {
    host, port: Number(option('--port', 8080)),
    cert: httpsAt >= 0 ? args[httpsAt + 1] : null, key: httpsAt >= 0 ? args[httpsAt + 2] : null,
  });
  const scheme = httpsAt >= 0 ? 'https' : 'http';
  console.log(`Orvalith is served on ${scheme}://${host === '0.0.0.0' ? '127.0.0.1' : host}:${server.address().port}/`);
}
