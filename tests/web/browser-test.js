#!/usr/bin/env node
// The web page in headless Chromium, driven through the DevTools protocol:
//   node tests/web/browser-test.js WEB_DIR NATIVE_START_PNG OUT_DIR
// WEB_DIR is make web's build/web; NATIVE_START_PNG the native headless game's
// start menu (720 x 1280, English), which the page's must match. Screenshots
// go to OUT_DIR. Each check prints "ok" or "FAILED" with its reason; the exit
// status is 1 when any failed.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { Browser, sleep } = require('./cdp.js');
const { readPng, differingShare } = require('./png.js');

const [webArg, nativeStart, outDir] = process.argv.slice(2);
const webDir = webArg && path.resolve(webArg);
if (!webDir || !nativeStart || !outDir) {
  console.error('usage: browser-test.js WEB_DIR NATIVE_START_PNG OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// The page's own server: the files of WEB_DIR on 127.0.0.1, nothing else.
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(webDir, path.normalize(name));
    if (!file.startsWith(path.resolve(webDir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    const body = fs.readFileSync(file);
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length, 'Cache-Control': 'no-cache' });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let failures = 0;
let finished = false;
// A promise that never settles would let node end quietly with status 0.
process.on('beforeExit', () => {
  if (!finished) { console.log('FAILED  the browser tests stopped before their end'); process.exit(1); }
});
async function check(name, fn) {
  try {
    const note = await fn();
    console.log(`ok      ${name}${note ? ' (' + note + ')' : ''}`);
  } catch (e) {
    failures++;
    console.log(`FAILED  ${name}: ${e.message}`);
  }
}
function expect(cond, why) { if (!cond) throw new Error(why); }

const FIRST_FRAME = "performance.getEntriesByName('blockaway-first-frame').length > 0";
const probe = (page, what, arg = '') => page.eval(`Module.blockawayProbe(${JSON.stringify(what)}, ${JSON.stringify(arg)})`);

// A game screen point (pixels, origin bottom left) in the page's CSS pixels.
async function cssPoint(page, p) {
  return page.eval(`(() => { const c = document.getElementById('canvas'), f = Module.blockawayProbe('frame');
    return [${p[0]} * c.clientWidth / f.w, (f.h - ${p[1]}) * c.clientHeight / f.h]; })()`);
}
// Clicks a node once it is shown and has stopped moving (menus slide in).
async function clickNode(page, nodePath) {
  let n = null;
  for (let tries = 0; tries < 50; tries++) {
    const a = await probe(page, 'node', nodePath);
    await sleep(150);
    n = await probe(page, 'node', nodePath);
    if (a && n && n.active && a.x === n.x && a.y === n.y) break;
  }
  expect(n && n.active, `no node ${nodePath} on the screen`);
  const [x, y] = await cssPoint(page, [n.x, n.y]);
  await page.click(x, y);
}
async function waitTop(page, panel, ms = 8000) {
  await page.waitFor(`Module.blockawayProbe('top') === ${JSON.stringify(panel)}`, ms, `the ${panel} panel`);
}
// Follows the tutorial's guide by drags until the result panel is in front.
async function followGuide(page) {
  for (let step = 0; step < 40; step++) {
    if ((await probe(page, 'top')) === 'GameOver') return step;
    const g = await probe(page, 'guide');
    if (!g) { await sleep(100); continue; }
    const [x1, y1] = await cssPoint(page, g.from), [x2, y2] = await cssPoint(page, g.to);
    await page.drag(x1, y1, x2, y2);
    await page.waitFor(`(() => { const g = Module.blockawayProbe('guide');
      return !g || JSON.stringify(g) !== ${JSON.stringify(JSON.stringify(g))}; })()`, 8000, 'the guide to move on');
  }
  throw new Error('the guide did not lead to the result panel');
}
// Opens a 4 x 4 board from the start menu and presses the hint at once:
// when the tables were there, how long the hint took, the gaps between
// animation frames in the menus and while the hint was worked out; then taps
// the tile the walk-through asks for and sees it move on.
async function hintOn4x4(page, shot) {
  await page.eval(`(() => { window.blockawayGaps = []; let last = 0;
    const tick = (t) => { if (last) blockawayGaps.push([t, t - last]); last = t;
      if (!window.blockawayTablesAt && Module.blockawayProbe('tile-tables')) window.blockawayTablesAt = t;
      requestAnimationFrame(tick); };
    requestAnimationFrame(tick); return true; })()`);
  await clickNode(page, 'GameStart/Mode/N-Puzzle');
  await waitTop(page, 'ModeMathSelect');
  await clickNode(page, 'ModeMathSelect/Btns/Level2');
  await waitTop(page, 'Game');
  await sleep(700);
  const offer = await probe(page, 'named', 'restart_Btn');  // the board left on the last visit
  if (offer && offer.active) {
    const [x, y] = await cssPoint(page, [offer.x, offer.y]);
    await page.click(x, y);
  }
  await clickNode(page, 'Game/m3UI/readyUI/startBtn');
  await sleep(300);
  const readyAtPress = await probe(page, 'tile-tables');
  const pressedAt = await page.eval('performance.now()');
  await clickNode(page, 'Game/m3UI/playUI/buttons/hintBtn');
  await page.waitFor("Module.blockawayProbe('tile-guide') !== null", 20000, 'the 4 x 4 walk-through');
  const hintAt = await page.eval('performance.now()');
  if (shot) await page.screenshot(path.join(outDir, shot));
  const g = await probe(page, 'tile-guide');
  const [x, y] = await cssPoint(page, g.at);
  await page.click(x, y);
  await page.waitFor(`(() => { const n = Module.blockawayProbe('tile-guide'); return n && n.tile !== ${g.tile}; })()`,
    8000, 'the walk-through to move on after its tile was tapped');
  await page.waitFor("Module.blockawayProbe('tile-tables')", 20000, 'the tables');
  const [gaps, firstAt, readyAt, idle] = await page.eval(`[blockawayGaps,
    performance.getEntriesByName('blockaway-first-frame').pop().startTime, blockawayTablesAt, Module.blockawayIdle]`);
  const spread = (list) => {
    const v = list.map(([, d]) => d).sort((a, b) => a - b);
    const at = (q) => Math.round(v[Math.min(v.length - 1, Math.floor(q * v.length))]);
    return { median: at(0.5), p99: at(0.99), max: Math.round(v[v.length - 1]) };
  };
  return {
    readyAtPress, idle: idle || { turns: 0, longest: 0 }, hintMs: Math.round(hintAt - pressedAt),
    readyMs: Math.round(readyAt - firstAt),  // to the frame that first saw them
    menus: spread(gaps.filter(([t]) => t < pressedAt)),
    overlay: spread(gaps.filter(([t]) => t >= pressedAt && t <= hintAt)),
  };
}
const servers = [];
function origin2(server) {
  servers.push(server);
  return `http://127.0.0.1:${server.address().port}`;
}
async function chineseButton(page) {
  const n = await probe(page, 'node', 'GameStart/Mode/unblockBtn/Text');
  expect(n && /[\u4e00-\u9fff]/.test(n.text),
    `the UNBLOCK button reads ${n && n.text} (navigator.language ${await page.eval('navigator.language')})`);
  return n.text;
}
async function openPage(browser, url, { width = 720, height = 1280, scale = 1, mobile = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport(width, height, scale, mobile);
  await page.goto(url);
  await page.waitFor(FIRST_FRAME, 30000, 'the first frame');
  return page;
}

(async () => {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  let browser = await Browser.launch();
  let page;
  try {
    await check('the page loads and draws the start menu as the native game does', async () => {
      page = await openPage(browser, origin + '/?lang=en');
      const first = await page.eval("performance.getEntriesByName('blockaway-first-frame')[0].startTime");
      await waitTop(page, 'GameStart');
      await sleep(2500);  // the menu's entry animations end
      const shot = await page.screenshot(path.join(outDir, 'web-start_en.png'));
      const share = differingShare(readPng(shot), readPng(nativeStart), 48);
      expect(share < 0.01, `${(share * 100).toFixed(2)} % of the pixels differ from the native start menu`);
      return `first frame ${Math.round(first)} ms after navigation; ${(share * 100).toFixed(2)} % of pixels differ`;
    });
    await check('the audio context runs after the first tap', async () => {
      const before = await page.eval('Module.blockawayAudioState()');
      await page.click(20, 640);  // the sky beside the buttons: no button there
      await page.waitFor("Module.blockawayAudioState() === 'running'", 5000, 'a running audio context');
      return `before: ${before}`;
    });
    await check('UNBLOCK opens the tutorial; following the guide wins it with 3 stars stored', async () => {
      await clickNode(page, 'GameStart/Mode/unblockBtn');
      await waitTop(page, 'Game');
      await sleep(700);
      await page.screenshot(path.join(outDir, 'web-unblock-tutorial_en.png'));
      const steps = await followGuide(page);
      await sleep(2500);
      await page.screenshot(path.join(outDir, 'web-unblock-result_en.png'));
      const stars = await probe(page, 'key', '1-1-1');
      expect(stars === 3, `stored result 1-1-1 is ${stars}`);
      return `${steps} guided drags`;
    });
    await check('a reload keeps the progress', async () => {
      await page.waitFor('Module.blockawaySyncs > 0', 5000, 'the data folder written to IndexedDB');
      await page.reload();
      await sleep(300);
      await page.waitFor(FIRST_FRAME, 30000, 'the first frame after the reload');
      const stars = await probe(page, 'key', '1-1-1');
      expect(stars === 3, `after the reload 1-1-1 is ${stars}`);
    });
    await check('a win closed within 100 ms of its result panel is still stored', async () => {
      await clickNode(page, 'GameStart/Mode/EscapeBtn');
      await waitTop(page, 'Game');
      await sleep(700);
      await followGuide(page);
      const t = Date.now();
      await page.close();
      const closedAfter = Date.now() - t;
      page = await openPage(browser, origin + '/?lang=en');
      const stars = await probe(page, 'key', '2-1-1');
      expect(stars === 3, `the ESCAPE tutorial's result 2-1-1 is ${stars} after the tab was closed`);
      return `tab closed ${closedAfter} ms after the panel was seen`;
    });
    await check('a ZUVEDA hint, worked out a slice per frame, walks a 3 x 3 game to its win', async () => {
      await clickNode(page, 'GameStart/Mode/N-Puzzle');
      await waitTop(page, 'ModeMathSelect');
      await clickNode(page, 'ModeMathSelect/Btns/Level1');
      await waitTop(page, 'Game');
      await clickNode(page, 'Game/m3UI/readyUI/startBtn');
      await sleep(500);
      await clickNode(page, 'Game/m3UI/playUI/buttons/hintBtn');
      await page.waitFor("Module.blockawayProbe('tile-guide') !== null", 10000, 'the walk-through');
      await page.screenshot(path.join(outDir, 'web-tiles-hint_en.png'));
      let taps = 0;
      for (; taps < 40 && (await probe(page, 'top')) !== 'Mode3Over'; taps++) {
        const g = await probe(page, 'tile-guide');
        if (!g) { await sleep(100); continue; }
        const [x, y] = await cssPoint(page, g.at);
        await page.click(x, y);
        await page.waitFor(`(() => { const g = Module.blockawayProbe('tile-guide');
          return !g || g.tile !== ${g.tile} || Module.blockawayProbe('top') === 'Mode3Over'; })()`, 8000, 'the walk-through to move on');
      }
      await waitTop(page, 'Mode3Over');
      return `${taps} taps`;
    });
    await check('the page works offline after the first load', async () => {
      // The worker stores every file of the page before it takes over: on a
      // busy machine that alone has taken longer than 15 s.
      await page.waitFor("navigator.serviceWorker.controller !== null || navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))", 60000, 'the service worker');
      await new Promise((r) => server.close(r));
      server.closeAllConnections && server.closeAllConnections();
      const off = await openPage(browser, origin + '/?lang=en');
      await off.close();
    });
    await check('the page asks no other host for anything', async () => {
      const others = page.requests.filter((u) => !u.startsWith(origin) && !/^(data|blob|about|chrome-extension):/.test(u));
      expect(others.length === 0, `requests to ${others.join(', ')}`);
    });
    await check('on a three-times phone screen the canvas fills it at two device pixels per CSS pixel', async () => {
      const phone = await openPage(browser, origin2(await serve()) + '/?lang=en', { width: 390, height: 844, scale: 3, mobile: true });
      const [w, h, cw, ch] = await phone.eval("(() => { const c = document.getElementById('canvas'); return [c.width, c.height, c.clientWidth, c.clientHeight]; })()");
      await phone.close();
      expect(cw === 390 && ch === 844, `the canvas is ${cw} x ${ch} CSS pixels`);
      expect(w === 780 && h === 1688, `the canvas has ${w} x ${h} pixels`);
    });
    await check('a fresh page\'s first 4 x 4 hint comes within seconds, its tables built in idle time', async () => {
      const fresh = await openPage(browser, origin2(await serve()) + '/?lang=en');
      const first = await hintOn4x4(fresh, 'web-tiles-hint-4x4_en.png');
      expect(first.hintMs < 15000, `the first hint took ${first.hintMs} ms`);
      // Reopened, the page reads the tables back from IndexedDB.
      await fresh.reload();
      await sleep(300);
      await fresh.waitFor(FIRST_FRAME, 30000, 'the first frame after the reload');
      const again = await hintOn4x4(fresh);
      // A save copies what changed since the last one, not the tables again.
      const copied = await fresh.eval('Module.blockawaySync(), Module.blockawayLastCopied');
      await fresh.close();
      expect(again.readyMs < 3000, `the stored tables took ${again.readyMs} ms to read`);
      expect(!copied.some((p) => p.includes('tile-tables')), `a save copied the tables again: ${copied.join(', ')}`);
      const gaps = (g) => `median ${g.median}, p99 ${g.p99}, max ${g.max} ms`;
      return `fresh: tables ${first.readyAtPress ? 'ready' : 'not ready'} at the press, ready ${first.readyMs} ms after ` +
        `the first frame, hint ${first.hintMs} ms after the press; frame gaps in the menus ${gaps(first.menus)}, ` +
        `under the overlay ${gaps(first.overlay)}; longest idle turn ${first.idle.longest.toFixed(1)} ms ` +
        `(${first.idle.turns} turns). Reopened: tables ready ${again.readyMs} ms after the first frame, hint ` +
        `${again.hintMs} ms after the press; frame gaps in the menus ${gaps(again.menus)}, under the overlay ${gaps(again.overlay)}; ` +
        `the next save copied ${copied.length ? copied.join(', ') : 'nothing'}`;
    });
    // A first launch in a fresh profile each: the language is stored then.
    await browser.close();
    browser = await Browser.launch();
    await check('?lang=zh shows Chinese on a first launch', async () => {
      const zh = await openPage(browser, origin2(await serve()) + '/?lang=zh');
      await sleep(2500);
      await zh.screenshot(path.join(outDir, 'web-start_zh.png'));
      return chineseButton(zh);
    });
    await browser.close();
    browser = await Browser.launch({ lang: 'zh-CN' });
    await check('a Chinese browser gets Chinese on its first launch', async () => {
      const zh = await openPage(browser, origin2(await serve()) + '/');
      await sleep(1000);
      return chineseButton(zh);
    });
    await browser.close();
    browser = await Browser.launch({ extraArgs: ['--disable-3d-apis'] });
    await check('without WebGL the page says so and downloads nothing', async () => {
      const bare = await browser.newPage();
      await bare.setViewport(390, 844, 1, true);
      await bare.goto(origin2(await serve()) + '/');
      const status = await bare.waitFor(`(() => { const s = document.getElementById('status');
        return s && s.className === 'error' && getComputedStyle(document.getElementById('cover')).display !== 'none' && s.textContent; })()`,
        10000, 'the error message on the cover');
      expect(/WebGL/.test(status), `the page says "${status}"`);
      await sleep(500);
      await bare.screenshot(path.join(outDir, 'web-no-webgl.png'));
      const fetched = bare.requests.filter((u) => /blockaway\.(wasm|data|js)$/.test(u));
      expect(fetched.length === 0, `the page fetched ${fetched.join(', ')}`);
      return status;
    });
  } finally {
    await browser.close();
    for (const s of [server, ...servers]) s.close();
  }
  finished = true;
  if (failures) console.log(`browser tests: ${failures} FAILED`);
  process.exit(failures ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
