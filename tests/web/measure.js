#!/usr/bin/env node
// Figures of the web page in headless Chromium on a phone-sized screen (390 x
// 844 CSS pixels at 3 device pixels each, or DPR=…; touch). Not a test: it
// prints figures.
//   node tests/web/measure.js WEB_DIR OUT_DIR frames [SECONDS] [--profile]
//     time to the first frame; per scene (the start menu standing, a block of
//     the UNBLOCK and the ESCAPE tutorial held and dragged to and fro, free
//     drags over UNBLOCK stage 2) the game's step times (in all and by part)
//     and, from the browser's trace, each animation frame's wall time, its
//     main thread CPU time (which other work on the machine does not
//     stretch) and the time between frames, median and 99th percentile;
//     --profile adds the functions that took the most time in each scene (a
//     page linked with names: BLOCKAWAY_WEB_PROFILING=ON).
//   node tests/web/measure.js WEB_DIR OUT_DIR memory [MINUTES]
//     the WebAssembly memory and the JS heap once a minute over scripted
//     play in one life of the page (10 minutes unless told).
//   node tests/web/measure.js WEB_DIR OUT_DIR shots   (two device pixels each)
//     the start menu, a stage of each mode and a result panel in both
//     languages, as OUT_DIR/web-*.png.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { Browser, sleep } = require('./cdp.js');

const args = process.argv.slice(2);
const profiling = args.includes('--profile');
const [webArg, outDir, what = 'frames', amount] = args.filter((a) => !a.startsWith('--'));
const webDir = path.resolve(webArg);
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
const FIRST_FRAME = "performance.getEntriesByName('blockaway-first-frame').length > 0";
const probe = (p, w, arg = '') => p.eval(`Module.blockawayProbe(${JSON.stringify(w)}, ${JSON.stringify(arg)})`);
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
  if (!n || !n.active) throw new Error('no node ' + nodePath);
  const [x, y] = await css(p, [n.x, n.y]);
  await p.tap(x, y);
}
// Taps the first node of that name on the screen; false when there is none.
async function tapNamed(p, name) {
  const n = await probe(p, 'named', name);
  if (!n) return false;
  const [x, y] = await css(p, [n.x, n.y]);
  await p.tap(x, y);
  return true;
}
async function top(p, name) { await p.waitFor(`Module.blockawayProbe('top') === '${name}'`, 10000, name); }
async function guide(p) {
  for (let i = 0; i < 60 && (await probe(p, 'top')) !== 'GameOver'; i++) {
    const g = await probe(p, 'guide');
    if (!g) { await sleep(100); continue; }
    const [x1, y1] = await css(p, g.from), [x2, y2] = await css(p, g.to);
    await p.drag(x1, y1, x2, y2);
    await p.waitFor(`(() => { const g = Module.blockawayProbe('guide');
      return !g || JSON.stringify(g) !== ${JSON.stringify(JSON.stringify(g))}; })()`, 8000);
  }
}
async function open(browser, origin, lang) {
  const p = await browser.newPage();
  await p.setViewport(390, 844, +(process.env.DPR || (what === 'shots' ? 2 : 3)), true);
  await p.goto(`${origin}/?lang=${lang}`);
  await p.waitFor(FIRST_FRAME, 30000, 'the first frame');
  return p;
}
async function home(p) {
  await tapNode(p, 'GameOver/panel/homeBtn').catch(() => {});
  await sleep(1500);
  if ((await probe(p, 'top')) !== 'GameStart') {
    await p.reload(); await sleep(300); await p.waitFor(FIRST_FRAME, 30000);
  }
}

function stats(values) {
  const t = [...values].sort((a, b) => a - b);
  const at = (q) => t[Math.min(t.length - 1, Math.floor(q * t.length))];
  return { n: t.length, median: at(0.5), p99: at(0.99), max: t[t.length - 1] };
}
const fmt = (s) => `median ${s.median.toFixed(2)} ms, p99 ${s.p99.toFixed(2)} ms, max ${s.max.toFixed(2)} ms over ${s.n}`;

// Self time per function from a CPU profile of the DevTools protocol.
function topFunctions(profile, count = 14) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const dt = profile.timeDeltas;
  let total = 0;
  profile.samples.forEach((id, i) => {
    const n = byId.get(id);
    const name = n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'program'})`;
    const d = dt[i + 1] !== undefined ? dt[i + 1] : 0;
    self.set(name, (self.get(name) || 0) + d);
    total += d;
  });
  return [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, count)
    .map(([n, t]) => `    ${(100 * t / total).toFixed(1).padStart(5)} %  ${n.slice(0, 110)}`).join('\n');
}

// The browser's trace of its animation frame callbacks (the game's step and
// the page's own counter): wall time and the main thread's CPU time, which
// a machine busy with other work does not stretch.
async function startTrace(browser) {
  const events = [];
  let done;
  const complete = new Promise((r) => { done = r; });
  browser.on((msg) => {
    if (msg.method === 'Tracing.dataCollected') events.push(...msg.params.value);
    else if (msg.method === 'Tracing.tracingComplete') done();
  });
  await browser.send('Tracing.start', { categories: 'devtools.timeline,disabled-by-default-devtools.timeline', transferMode: 'ReportEvents' });
  return async () => {
    await browser.send('Tracing.end');
    await complete;
    const frames = events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X' && e.dur !== undefined)
      .sort((a, b) => a.ts - b.ts);
    return { wall: frames.map((e) => e.dur / 1000), cpu: frames.map((e) => (e.tdur || 0) / 1000),
      gaps: frames.slice(1).map((e, i) => (e.ts - frames[i].ts) / 1000) };
  };
}

// Runs `act` for `seconds` and prints the scene's figures.
async function scene(p, name, seconds, act) {
  await probe(p, 'frame-times', 'reset');
  const endTrace = await startTrace(p.browser);
  if (profiling) {
    await p.send('Profiler.enable');
    await p.send('Profiler.setSamplingInterval', { interval: 200 });
    await p.send('Profiler.start');
  }
  await act(Date.now() + seconds * 1000);
  let prof = null;
  if (profiling) prof = (await p.send('Profiler.stop')).profile;
  const steps = await probe(p, 'frame-times');
  const trace = await endTrace();
  console.log(`${name}:\n  game step ${fmt({ n: steps.frames, ...steps })}`);
  if (trace.wall.length) {
    console.log(`  the page's animation frame, wall ${fmt(stats(trace.wall))}`);
    console.log(`  the page's animation frame, main thread CPU ${fmt(stats(trace.cpu))}`);
    console.log(`  time between animation frames ${fmt(stats(trace.gaps))}`);
  }
  const part = (s) => `${s.median.toFixed(2)} / ${s.p99.toFixed(2)}`;
  console.log(`  parts, median / p99 ms: events ${part(steps.events)}, update ${part(steps.update)}, draw ${part(steps.draw)}, present ${part(steps.present)}`);
  console.log('  slowest (events update draw present): ' + steps.slowest.map((f) => [f.events, f.update, f.draw, f.present].map((v) => v.toFixed(1)).join(' ')).join(' | '));
  if (process.env.ORDER) console.log('  in order: ' + steps.order.map((v, i) => v > 4 ? `#${i}:${v}` : null).filter(Boolean).join(' '));
  if (prof) console.log('  most time in:\n' + topFunctions(prof));
}

// Presses a block and drags it to and fro along its guided move until `end`.
async function holdAndDrag(p, end) {
  const g = await probe(p, 'guide');
  const [x1, y1] = await css(p, g.from), [x2, y2] = await css(p, g.to);
  await p.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x1, y: y1 }] });
  for (let i = 0; Date.now() < end; i++) {
    const f = 0.5 - 0.5 * Math.cos(i * 0.15);  // 0 .. 1 .. 0, smoothly
    await p.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: x1 + (x2 - x1) * f * 0.9, y: y1 + (y2 - y1) * f * 0.9 }] });
    await sleep(16);
  }
  await p.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: x1, y: y1 }] });
  await p.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function frames(origin) {
  const seconds = +(amount || 15);
  const browser = await Browser.launch();
  const p = await open(browser, origin, 'en');
  console.log(`first frame ${Math.round(await p.eval("performance.getEntriesByName('blockaway-first-frame')[0].startTime"))} ms after navigation`);
  await sleep(2500);
  await scene(p, 'start menu, standing', seconds, async (end) => { while (Date.now() < end) await sleep(100); });
  for (const [btn, mode] of [['unblockBtn', 'UNBLOCK'], ['EscapeBtn', 'ESCAPE']]) {
    await tapNode(p, `GameStart/Mode/${btn}`);
    await top(p, 'Game');
    await sleep(1200);
    await scene(p, `${mode} tutorial, a block held and dragged to and fro`, seconds, (end) => holdAndDrag(p, end));
    await guide(p);
    if (mode === 'UNBLOCK') {
      // The next stage: drags from random cells of the board by one to two cells.
      await sleep(2500);
      await tapNode(p, 'GameOver/panel/nextBtn');
      await top(p, 'Game');
      await sleep(1500);
      const [w, h] = await p.eval("(() => { const c = document.getElementById('canvas'); return [c.clientWidth, c.clientHeight]; })()");
      await scene(p, 'UNBLOCK stage 2, drags from random cells', seconds, async (end) => {
        while (Date.now() < end) {
          const x = w * (0.15 + 0.7 * Math.random()), y = h * (0.3 + 0.4 * Math.random());
          const d = (Math.random() < 0.5 ? -1 : 1) * w * (0.12 + 0.12 * Math.random());
          const horizontal = Math.random() < 0.5;
          await p.drag(x, y, horizontal ? x + d : x, horizontal ? y : y + d, 14);
          await sleep(200);
        }
      });
      await tapNode(p, 'Game/ui/pauseBtn').catch(() => {});
      await p.reload(); await sleep(300); await p.waitFor(FIRST_FRAME, 30000); await sleep(2000);
    } else {
      await home(p);
    }
  }
  await browser.close();
}

// Scripted play for `minutes` in one life of the page: each mode's tutorial
// won by the guide, then its following stages played by random drags, undos
// and restarts (a won stage goes on to the next), then the tile board tapped;
// memory once a minute.
async function memory(origin) {
  const minutes = +(amount || 10);
  const browser = await Browser.launch({ extraArgs: ['--enable-precise-memory-info'] });
  const p = await open(browser, origin, 'en');
  const start = Date.now(), end = start + minutes * 60000;
  let nextSample = start, drags = 0, stages = 0;
  const sample = async () => {
    const wasm = await probe(p, 'memory');
    await p.send('HeapProfiler.collectGarbage').catch(() => {});
    const js = await p.eval('performance.memory ? performance.memory.usedJSHeapSize : 0');
    console.log(`${((Date.now() - start) / 60000).toFixed(1).padStart(5)} min (${drags} drags, ${stages} stages won): WebAssembly memory ${(wasm / 1048576).toFixed(1)} MiB, JS heap ${(js / 1048576).toFixed(1)} MiB`);
    nextSample += 60000;
  };
  await p.send('HeapProfiler.enable').catch(() => {});
  await sample();
  const [w, h] = await p.eval("(() => { const c = document.getElementById('canvas'); return [c.clientWidth, c.clientHeight]; })()");
  const playStages = async (until) => {
    for (let i = 0; Date.now() < until; i++) {
      if ((await probe(p, 'top')) === 'GameOver') {
        stages++;
        await sleep(2500);
        await tapNamed(p, 'nextBtn');
        await sleep(1500);
        continue;
      }
      const x = w * (0.15 + 0.7 * Math.random()), y = h * (0.3 + 0.4 * Math.random());
      const d = (Math.random() < 0.5 ? -1 : 1) * w * (0.12 + 0.12 * Math.random());
      const horizontal = Math.random() < 0.5;
      await p.drag(x, y, horizontal ? x + d : x, horizontal ? y : y + d, 10);
      drags++;
      await sleep(150);
      if (i % 40 === 39) { for (let k = 0; k < 3; k++) { await tapNamed(p, 'undoBtn'); await sleep(300); } }
      if (i % 120 === 119) { await tapNamed(p, 'restartBtn'); await sleep(800); }
      if (Date.now() >= nextSample) await sample();
    }
  };
  // Back to the start menu by the Escape key, the way back of the panel in
  // front; a stage first asks whether to keep playing.
  const toStart = async () => {
    for (let i = 0; i < 8 && (await probe(p, 'top')) !== 'GameStart'; i++) {
      if (await tapNamed(p, 'GoBack_Btn')) { await sleep(1200); continue; }
      for (const type of ['rawKeyDown', 'keyUp']) {
        await p.send('Input.dispatchKeyEvent', { type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
      }
      await sleep(1200);
    }
    if ((await probe(p, 'top')) !== 'GameStart') throw new Error(`no way back to the start menu from ${await probe(p, 'top')}`);
  };
  for (const [btn, share] of [['unblockBtn', 0.45], ['EscapeBtn', 0.85]]) {
    await tapNode(p, `GameStart/Mode/${btn}`);
    await top(p, 'Game');
    await sleep(800);
    await guide(p);
    await playStages(start + share * (end - start));
    await toStart();
  }
  await tapNode(p, 'GameStart/Mode/N-Puzzle');
  await sleep(1500);
  await tapNamed(p, 'Level2');  // 4 x 4
  await sleep(1500);
  await tapNamed(p, 'startBtn');
  await sleep(1500);
  while (Date.now() < end) {
    await p.tap(w * (0.2 + 0.6 * Math.random()), h * (0.35 + 0.35 * Math.random()));
    await sleep(250);
    if (Date.now() >= nextSample) await sample();
  }
  await sample();
  await p.screenshot(path.join(outDir, 'memory-end.png'));
  await browser.close();
}

async function shots(origin) {
  for (const lang of ['en', 'zh']) {
    const browser = await Browser.launch();
    const p = await open(browser, origin, lang);
    await sleep(2500);
    await p.screenshot(path.join(outDir, `web-start_${lang}.png`));
    for (const [btn, mode] of [['unblockBtn', 'unblock'], ['EscapeBtn', 'escape']]) {
      await tapNode(p, `GameStart/Mode/${btn}`);
      await top(p, 'Game');
      await sleep(1200);
      await p.screenshot(path.join(outDir, `web-${mode}_${lang}.png`));
      await guide(p);
      await sleep(2500);
      await p.screenshot(path.join(outDir, `web-${mode}-result_${lang}.png`));
      await home(p);
    }
    await tapNode(p, 'GameStart/Mode/N-Puzzle');
    await sleep(1500);
    await tapNamed(p, 'Level2');  // 4 x 4
    await top(p, 'Game');
    await sleep(2000);
    await p.screenshot(path.join(outDir, `web-zuveda_${lang}.png`));
    await browser.close();
  }
}

(async () => {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  await ({ frames, memory, shots }[what] || (() => { throw new Error(`no measurement ${what}`); }))(origin);
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
