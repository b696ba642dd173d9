// Serves the built web page on 127.0.0.1, compressed as a web host would send
// it, and prints the address to open.
//   node serve.mjs SITE_DIR [PORT]      PORT 0 takes any free port
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const site = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8040);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Each file is compressed once, and again only when it changes.
const packed = new Map();
function contents(file, mtimeMs) {
  let entry = packed.get(file);
  if (!entry || entry.mtimeMs !== mtimeMs) {
    const raw = fs.readFileSync(file);
    entry = {mtimeMs, raw, gzip: zlib.gzipSync(raw, {level: 9})};
    packed.set(file, entry);
  }
  return entry;
}

const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(site, path.normalize(name));
  let stat;
  try {
    stat = file.startsWith(site + path.sep) ? fs.statSync(file) : null;
  } catch {
    stat = null;
  }
  if (!stat || !stat.isFile()) {
    res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    return;
  }
  const entry = contents(file, stat.mtimeMs);
  const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  const body = gzip ? entry.gzip : entry.raw;
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Content-Length': body.length,
    'Cache-Control': 'no-cache',
    'Vary': 'Accept-Encoding',
  };
  if (gzip) headers['Content-Encoding'] = 'gzip';
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`KOBLE PIPSA: open http://127.0.0.1:${server.address().port}/`);
});
