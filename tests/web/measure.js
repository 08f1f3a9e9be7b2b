#!/usr/bin/env node
// Figures of the web page in headless Chromium on a phone-sized screen (390 x
// 844 CSS pixels at 3 device pixels each, touch): time to the first frame,
// the game's step times in a stage (median, 99th percentile), memory after
// some minutes of play, and screenshots of the start menu, a stage of each
// mode and a result panel in both languages. Not a test: it prints figures.
//   node tests/web/measure.js WEB_DIR OUT_DIR [PLAY_SECONDS]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { Browser, sleep } = require('./cdp.js');

const [webArg, outDir, playArg] = process.argv.slice(2);
const webDir = path.resolve(webArg);
const playSeconds = +(playArg || 180);
fs.mkdirSync(outDir, { recursive: true });

function serve() {
  const server = http.createServer((req, res) => {
    const name = new URL(req.url, 'http://x').pathname.replace(/^\/+/, '') || 'index.html';
    const file = path.join(webDir, path.normalize(name));
    if (!file.startsWith(webDir) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    const body = fs.readFileSync(file);
    const type = file.endsWith('.wasm') ? 'application/wasm' : file.endsWith('.js') ? 'text/javascript' : file.endsWith('.html') ? 'text/html' : 'application/octet-stream';
    res.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length });
    res.end(body);
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server)));
}
const probe = (p, what, arg = '') => p.eval(`Module.blockawayProbe(${JSON.stringify(what)}, ${JSON.stringify(arg)})`);
async function css(p, pt) {
  return p.eval(`(() => { const c = document.getElementById('canvas'), f = Module.blockawayProbe('frame');
    return [${pt[0]} * c.clientWidth / f.w, (f.h - ${pt[1]}) * c.clientHeight / f.h]; })()`);
}
async function tapNode(p, nodePath) {
  let n;
  for (let i = 0; i < 40; i++) {
    const a = await probe(p, 'node', nodePath); await sleep(150); n = await probe(p, 'node', nodePath);
    if (a && n && n.active && a.x === n.x && a.y === n.y) break;
  }
  if (!n) throw new Error('no node ' + nodePath);
  const [x, y] = await css(p, [n.x, n.y]);
  await p.tap(x, y);
}
async function top(p, name) { await p.waitFor(`Module.blockawayProbe('top') === '${name}'`, 10000, name); }
async function guide(p) {
  for (let i = 0; i < 60 && (await probe(p, 'top')) !== 'GameOver'; i++) {
    const g = await probe(p, 'guide');
    if (!g) { await sleep(100); continue; }
    const [x1, y1] = await css(p, g.from), [x2, y2] = await css(p, g.to);
    await p.drag(x1, y1, x2, y2);
    await p.waitFor(`JSON.stringify(Module.blockawayProbe('guide')) !== ${JSON.stringify(JSON.stringify(g))}`, 8000);
  }
}

(async () => {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  for (const lang of ['en', 'zh']) {
    const browser = await Browser.launch();
    const p = await browser.newPage();
    await p.setViewport(390, 844, 3, true);
    await p.goto(`${origin}/?lang=${lang}`);
    await p.waitFor("performance.getEntriesByName('blockaway-first-frame').length > 0", 30000);
    const first = await p.eval("performance.getEntriesByName('blockaway-first-frame')[0].startTime");
    console.log(`${lang}: first frame ${Math.round(first)} ms after navigation`);
    await sleep(2500);
    await p.screenshot(path.join(outDir, `phone-start_${lang}.png`));
    // Each mode's first stage (the tutorials for UNBLOCK and ESCAPE), won by the guide.
    for (const [btn, mode] of [['unblockBtn', 'unblock'], ['EscapeBtn', 'escape']]) {
      await tapNode(p, `GameStart/Mode/${btn}`);
      await top(p, 'Game');
      await sleep(800);
      await p.screenshot(path.join(outDir, `phone-${mode}_${lang}.png`));
      await probe(p, 'frame-times', 'reset');
      await guide(p);
      const t = await probe(p, 'frame-times');
      console.log(`${lang}: ${mode} tutorial played by drags: step times over ${t.frames} frames: median ${t.median.toFixed(2)} ms, p99 ${t.p99.toFixed(2)} ms, max ${t.max.toFixed(2)} ms`);
      await sleep(2500);
      await p.screenshot(path.join(outDir, `phone-${mode}-result_${lang}.png`));
      await tapNode(p, 'GameOver/panel/homeBtn').catch(() => {});
      await sleep(1500);
      if ((await probe(p, 'top')) !== 'GameStart') { await p.reload(); await sleep(300); await p.waitFor("performance.getEntriesByName('blockaway-first-frame').length > 0", 30000); }
    }
    await tapNode(p, 'GameStart/Mode/N-Puzzle');
    await sleep(2500);
    await p.screenshot(path.join(outDir, `phone-zuveda_${lang}.png`));
    if (lang === 'en') {
      // A few minutes in a stage: the tile board, tapped at random.
      await probe(p, 'frame-times', 'reset');
      const end = Date.now() + playSeconds * 1000;
      const shot = await p.eval("(() => { const c = document.getElementById('canvas'); return [c.clientWidth, c.clientHeight]; })()");
      while (Date.now() < end) {
        await p.tap(shot[0] * (0.2 + 0.6 * Math.random()), shot[1] * (0.35 + 0.35 * Math.random()));
        await sleep(250);
      }
      const t = await probe(p, 'frame-times');
      console.log(`en: step times over ${t.frames} frames in a stage: median ${t.median.toFixed(2)} ms, p99 ${t.p99.toFixed(2)} ms, max ${t.max.toFixed(2)} ms`);
      const heap = await probe(p, 'memory');
      const js = await p.eval('performance.memory ? performance.memory.usedJSHeapSize : 0');
      console.log(`en: after ${playSeconds} s of play: WebAssembly memory ${(heap / 1048576).toFixed(1)} MiB, JS heap ${(js / 1048576).toFixed(1)} MiB`);
      await p.screenshot(path.join(outDir, `phone-zuveda-played_${lang}.png`));
    }
    await browser.close();
  }
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
