// Starts the game: checks that the browser can run it, downloads blockaway.wasm
// and blockaway.data with a loading bar in percent, then runs blockaway.js on
// them. Everything comes from this page's own origin. ?lang=zh|en picks the
// language; otherwise a first launch takes the browser's.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');

  function fail(text) {
    status.textContent = text;
    status.className = 'error';
    document.getElementById('bar').style.display = 'none';
  }

  function hasWebGL() {
    try {
      var c = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (c.getContext('webgl') || c.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run Blockaway: it has no WebAssembly. Please open the page in a current browser.');
    return;
  }
  if (!hasWebGL()) {
    fail('This browser cannot run Blockaway: WebGL is switched off or missing. ' +
         'Please turn on hardware acceleration or open the page in a current browser.');
    return;
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('blockaway: no offline copy: ' + e);
    });
  }

  // Both downloads report into one bar; sizes not known yet count as the
  // build's own figures (written into this file when the page was made).
  var expected = { wasm: BLOCKAWAY_WASM_BYTES, data: BLOCKAWAY_DATA_BYTES };
  var loaded = { wasm: 0, data: 0 };
  function progress() {
    var total = expected.wasm + expected.data;
    var pct = Math.min(100, Math.floor(100 * (loaded.wasm + loaded.data) / total));
    fill.style.width = pct + '%';
    status.textContent = 'Loading… ' + pct + '%';
  }

  function download(name, url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      var size = +response.headers.get('Content-Length');
      if (size > 0 && !response.headers.get('Content-Encoding')) expected[name] = size;
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { loaded[name] = b.byteLength; progress(); return b; });
      }
      var reader = response.body.getReader();
      var parts = [];
      function pump() {
        return reader.read().then(function (r) {
          if (r.done) {
            var all = new Uint8Array(loaded[name]);
            var at = 0;
            parts.forEach(function (p) { all.set(p, at); at += p.length; });
            return all.buffer;
          }
          parts.push(r.value);
          loaded[name] += r.value.length;
          progress();
          return pump();
        });
      }
      return pump();
    });
  }

  var args = [];
  var lang = new URLSearchParams(location.search).get('lang');
  if (lang === 'zh' || lang === 'en') args.push('--lang', lang);

  progress();
  Promise.all([download('wasm', 'blockaway.wasm'), download('data', 'blockaway.data')]).then(function (files) {
    status.textContent = 'Starting…';
    var canvas = document.getElementById('canvas');
    canvas.addEventListener('webglcontextlost', function (e) {
      fail('The graphics stopped working. Please reload the page.');
      cover.className = '';
      e.preventDefault();
    }, false);
    window.Module = {
      canvas: canvas,
      arguments: args,
      wasmBinary: files[0],
      getPreloadedPackage: function () { return files[1]; },
      onFirstFrame: function () { cover.className = 'gone'; canvas.focus(); },
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      onAbort: function (what) { fail('Blockaway stopped: ' + what); cover.className = ''; }
    };
    var script = document.createElement('script');
    script.src = 'blockaway.js';
    script.onerror = function () { fail('blockaway.js could not be loaded.'); };
    document.body.appendChild(script);
  }).catch(function (e) {
    fail('Blockaway could not be downloaded (' + e.message + '). Please check the connection and reload.');
  });
})();
