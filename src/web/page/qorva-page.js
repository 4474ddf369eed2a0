// The page around the machine: the canvas, the keys, paste and drops, the tape, the settings
// kept in the browser's storage, and the pacing. The machine itself is the module (qorva.js
// and qorva.wasm), the same core as the desktop program; this script only carries events to
// it and its pictures and buffers out of it.
//
// window.qorva is the hook for automation, present in every build:
//   ready              a promise, settled once the machine has started
//   typeText(text)     types text as a paste does (UTF-8 to Latin-1, a line end is Return);
//                      returns the characters queued
//   screenText()       the screen as text, rows ending with a newline (as qorva-headless --screen)
//   frame()            the picture as RGB bytes, 672 x 640 (every line twice, as screenshots),
//                      the whole screen drawn first
//   runCycles(n)       runs n processor cycles at once, whatever the pacing (none while the
//                      machine is paused); returns those run
//   setRealTime(on)    starts or stops the page's own pacing (?realtime=0 starts without it),
//                      so that only runCycles moves the machine
//   stats()            { buffers, cyclesPerSample, pacer: "clock" or "audio", ... }
//   settings(), setSetting(name, value)   frequency, color, language, tapeProtected
//   coldStart(), setPaused(on), setWarp(on), insertTape(name, bytes), tapeBytes()
'use strict';

(() => {
  const WIDTH = 672;
  const HEIGHT = 320;
  const PICTURE_HEIGHT = 2 * HEIGHT;
  const SAMPLE_RATE = 22050;
  const STORAGE_KEY = 'qorva.ini';
  // The warp's share of the page's time between two looks at its events.
  const WARP_SLICE_MS = 12;
  // The pump's look while nothing hands a buffer back: a pause shows its screen now and then.
  const IDLE_TICK_MS = 100;
  const NOTICE_MS = 8000;
  const SETTINGS = { frequency: 0, color: 1, language: 2, tapeProtected: 3 };

  const params = new URLSearchParams(location.search);
  let realTime = params.get('realtime') !== '0';
  let mod = null;
  let started = false;
  let warp = false;

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const screen = canvas.getContext('2d', { alpha: false });
  const source = document.createElement('canvas');
  source.width = WIDTH;
  source.height = HEIGHT;
  const sourceContext = source.getContext('2d');
  const sourceImage = sourceContext.createImageData(WIDTH, HEIGHT);

  // Strings into the module's memory for one call.
  function withString(text, call) {
    const size = mod.lengthBytesUTF8(text) + 1;
    const pointer = mod._malloc(size);
    mod.stringToUTF8(text, pointer, size);
    try {
      return call(pointer);
    } finally {
      mod._free(pointer);
    }
  }
  const str = (pointer) => mod.UTF8ToString(pointer);

  // ---- Pacing: the browser's audio clock once it allows audio, its clock until then. ----

  const pacer = {
    clockQueue: [], // lengths of the buffers the clock is "playing", oldest first
    clockStart: 0,
    clockSamples: 0,
    timer: 0,
    context: null,
    node: null,
    inWorklet: 0,
    starting: false,

    write(pointer, length) {
      if (this.node) {
        const samples = new Float32Array(length);
        const heap = mod.HEAPU8;
        for (let i = 0; i < length; ++i) samples[i] = (heap[pointer + i] - 128) / 128;
        this.inWorklet += 1;
        this.node.port.postMessage(samples, [samples.buffer]);
      } else {
        this.clockWrite(length);
      }
    },
    // After running dry the clock starts again from now; otherwise each buffer follows the
    // previous one exactly, however late the timer fires.
    clockWrite(length) {
      if (this.clockQueue.length === 0) {
        this.clockStart = performance.now();
        this.clockSamples = 0;
      }
      this.clockQueue.push(length);
      this.armClock();
    },
    due() {
      return this.clockStart + ((this.clockSamples + this.clockQueue[0]) * 1000) / SAMPLE_RATE;
    },
    armClock() {
      if (this.timer || this.clockQueue.length === 0) return;
      this.timer = setTimeout(() => {
        this.timer = 0;
        this.clockStep();
      }, Math.max(0, this.due() - performance.now()));
    },
    clockStep() {
      const now = performance.now();
      let finished = 0;
      while (this.clockQueue.length && this.due() <= now) {
        this.clockSamples += this.clockQueue.shift();
        finished += 1;
      }
      this.handBack(finished);
      this.armClock();
    },
    handBack(count) {
      for (let i = 0; i < count; ++i) mod._qorva_buffer_done();
      if (count) tick();
    },
    close() {
      clearTimeout(this.timer);
      this.timer = 0;
      this.clockQueue = [];
    },

    // Called on the first click or key: browsers start audio only then.
    async startAudio() {
      if (this.node || this.starting || !window.AudioContext || !window.AudioWorkletNode) return;
      this.starting = true;
      let context = null;
      try {
        try {
          context = new AudioContext({ sampleRate: SAMPLE_RATE, latencyHint: 'playback' });
        } catch (error) {
          context = new AudioContext({ latencyHint: 'playback' });
        }
        const resumed = context.resume();
        await context.audioWorklet.addModule('qorva-audio.js');
        const node = new AudioWorkletNode(context, 'qorva-pacer', {
          numberOfInputs: 0,
          numberOfOutputs: 1,
          outputChannelCount: [1],
          processorOptions: { sourceRate: SAMPLE_RATE },
        });
        node.port.onmessage = (event) => {
          this.inWorklet -= event.data;
          this.handBack(event.data);
        };
        node.connect(context.destination);
        await resumed;
        if (context.state !== 'running') throw new Error('audio ' + context.state);
        this.context = context;
        this.node = node;
        context.onstatechange = () => {
          if (context.state !== 'running') this.fallBack();
        };
      } catch (error) {
        if (context) context.close().catch(() => {});
      } finally {
        this.starting = false;
      }
    },
    // The audio stopped (the system took the device away): its buffers are timed by the clock
    // instead, and the next click or key tries audio again.
    fallBack() {
      const { node, context } = this;
      if (!node) return;
      this.node = null;
      this.context = null;
      node.port.onmessage = null;
      node.disconnect();
      context.close().catch(() => {});
      const owed = this.inWorklet;
      this.inWorklet = 0;
      for (let i = 0; i < owed; ++i) this.clockWrite(512);
    },
  };

  // The window's timer tick: the pump, or warp's slices.
  function tick() {
    if (!started || !realTime || warp) return;
    mod._qorva_tick(0);
  }

  let warpCycles = 0;
  let warpSince = 0;
  const warpChannel = new MessageChannel();
  warpChannel.port1.onmessage = () => {
    if (!warp || !realTime) return;
    warpCycles += mod._qorva_tick(WARP_SLICE_MS);
    const now = performance.now();
    if (now - warpSince >= 500) {
      const paced = mod._qorva_cycles_per_sample() * SAMPLE_RATE;
      const speed = warpCycles / ((now - warpSince) / 1000) / paced;
      warpSpeed = str(mod._qorva_text(165)).replace('%.1f', speed.toFixed(1));
      warpCycles = 0;
      warpSince = now;
      showStatus();
    }
    warpChannel.port2.postMessage(0);
  };
  let warpSpeed = '';

  function setWarp(on) {
    warp = !!on;
    mod._qorva_set_warp(warp ? 1 : 0);
    $('warp').setAttribute('aria-pressed', String(warp));
    warpSpeed = '';
    warpCycles = 0;
    warpSince = performance.now();
    showStatus();
    if (warp) warpChannel.port2.postMessage(0);
    else tick();
  }

  // ---- The picture. ----

  let frameDirty = true;
  let drawQueued = false;
  let pictureRect = [0, 0, WIDTH, PICTURE_HEIGHT];

  function queueDraw() {
    frameDirty = true;
    if (drawQueued) return;
    drawQueued = true;
    requestAnimationFrame(draw);
  }
  function draw() {
    drawQueued = false;
    if (!started) return;
    if (frameDirty) {
      const pointer = mod._qorva_pixels(4, 1, 0);
      sourceImage.data.set(mod.HEAPU8.subarray(pointer, pointer + WIDTH * HEIGHT * 4));
      sourceContext.putImageData(sourceImage, 0, 0);
      frameDirty = false;
    }
    screen.imageSmoothingEnabled = false;
    screen.fillStyle = '#000';
    screen.fillRect(0, 0, canvas.width, canvas.height);
    const [x, y, w, h] = pictureRect;
    screen.drawImage(source, 0, 0, WIDTH, HEIGHT, x, y, w, h);
  }

  // The canvas covers a whole multiple of 672 x 640 device pixels when the page has room, so
  // every pixel of the screen is the same block of the display's own; the picture keeps its
  // shape whatever the screen's density.
  function layoutCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const box = $('screen-box').clientWidth;
    const room = Math.max(1, Math.min(box, window.innerHeight * 0.85 * (WIDTH / PICTURE_HEIGHT)));
    const times = Math.floor((room * ratio) / WIDTH);
    let deviceWidth;
    let deviceHeight;
    if (times >= 1) {
      deviceWidth = times * WIDTH;
      deviceHeight = times * PICTURE_HEIGHT;
    } else {
      deviceWidth = Math.max(1, Math.round(room * ratio));
      deviceHeight = Math.max(1, Math.round((deviceWidth * PICTURE_HEIGHT) / WIDTH));
    }
    canvas.style.width = deviceWidth / ratio + 'px';
    canvas.style.height = deviceHeight / ratio + 'px';
    if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
      canvas.width = deviceWidth;
      canvas.height = deviceHeight;
    }
    if (started) {
      const r = mod._qorva_picture_rect(deviceWidth, deviceHeight) >> 2;
      pictureRect = Array.from(mod.HEAP32.subarray(r, r + 4));
    } else {
      pictureRect = [0, 0, deviceWidth, deviceHeight];
    }
    queueDraw();
  }

  // ---- Status, notices, texts. ----

  function showStatus() {
    if (!started) return;
    for (let part = 0; part < 4; ++part) {
      let text = str(mod._qorva_status(part));
      if (part === 3 && !text && warp) text = warpSpeed;
      const element = $('status' + part);
      if (element.textContent !== text) element.textContent = text;
    }
  }

  let noticeTimer = 0;
  function showNotice(text) {
    const element = $('notice');
    element.textContent = text;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      element.textContent = '';
    }, NOTICE_MS);
  }

  function showTexts() {
    for (const line of str(mod._qorva_page_texts()).split('\n')) {
      const tab = line.indexOf('\t');
      if (tab < 0) continue;
      const element = $(line.slice(0, tab));
      if (element) element.textContent = line.slice(tab + 1);
    }
    document.title = $('title').textContent;
    document.documentElement.lang = setting('language') === 1 ? 'en' : 'fr';
    showSettings();
  }

  // ---- Settings, in qorva.ini's own bytes in the browser's storage. ----

  function setting(name) {
    return mod._qorva_setting(SETTINGS[name]);
  }
  function settingsPath() {
    return str(mod._qorva_settings_path());
  }
  function storeSettings() {
    try {
      const bytes = mod.FS.readFile(settingsPath());
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      localStorage.setItem(STORAGE_KEY, btoa(text));
    } catch (error) {
      // No storage (a private window may refuse it): the settings last as long as the page.
    }
  }
  // Before the machine starts, so its settings reader finds the file where it looks: the
  // module's settings folder.
  function restoreSettings() {
    let stored = null;
    try {
      stored = localStorage.getItem(STORAGE_KEY);
    } catch (error) {
      return;
    }
    if (!stored) return;
    try {
      const text = atob(stored);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      mod.FS.mkdirTree('/qorva');
      mod.FS.writeFile('/qorva/qorva.ini', bytes);
    } catch (error) {
      // A damaged entry is as good as none: the machine starts with the defaults.
    }
  }
  function setSetting(name, value) {
    if (!(name in SETTINGS)) return false;
    const ok = mod._qorva_set_setting(SETTINGS[name], Number(value) | 0) === 1;
    if (ok) storeSettings();
    showSettings();
    return ok;
  }
  function showSettings() {
    $('frequency').value = setting('frequency');
    $('color').value = String(setting('color'));
    $('language').value = String(setting('language'));
    $('tape-protected').checked = setting('tapeProtected') === 1;
  }

  // ---- Tapes and files. ----

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function insertTape(name, bytes) {
    const path = withString(String(name), (pointer) => str(mod._qorva_tape_path(pointer)));
    // The tape in the unit keeps its changes in its own file first, in case the new one has
    // its name.
    mod._qorva_tape_file();
    mod.FS.writeFile(path, bytes);
    return withString(path, (pointer) => mod._qorva_insert_tape(pointer)) === 1;
  }
  async function insertTapeFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    insertTape(file.name, bytes);
    canvas.focus();
  }
  function tapeBytes() {
    const path = str(mod._qorva_tape_file());
    if (!path) return null;
    return { name: path.slice(path.lastIndexOf('/') + 1), bytes: mod.FS.readFile(path) };
  }

  function pictureBytes(channels) {
    const size = WIDTH * PICTURE_HEIGHT * channels;
    const pointer = mod._qorva_pixels(channels, 2, 1);
    return mod.HEAPU8.slice(pointer, pointer + size);
  }
  function screenshot() {
    const picture = document.createElement('canvas');
    picture.width = WIDTH;
    picture.height = PICTURE_HEIGHT;
    const context = picture.getContext('2d');
    const image = context.createImageData(WIDTH, PICTURE_HEIGHT);
    image.data.set(pictureBytes(4));
    context.putImageData(image, 0, 0);
    const stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
    picture.toBlob((blob) => blob && download(blob, 'qorva-' + stamp + '.png'), 'image/png');
  }

  function paste(text) {
    if (!text) return 0;
    return withString(text, (pointer) => mod._qorva_paste(pointer));
  }

  // ---- Events. ----

  function isField(target) {
    return target instanceof HTMLInputElement || target instanceof HTMLSelectElement ||
      target instanceof HTMLTextAreaElement;
  }

  function onKey(event) {
    pacer.startAudio();
    if (!started || event.isComposing || isField(event.target)) return;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const taken = withString(event.key, (pointer) =>
      mod._qorva_key(pointer, event.ctrlKey, event.altKey, event.shiftKey, event.metaKey, altGraph));
    if (taken) event.preventDefault();
    tick();
  }

  function wireEvents() {
    window.addEventListener('keydown', onKey);
    window.addEventListener('pointerdown', () => pacer.startAudio(), true);
    canvas.addEventListener('pointerdown', () => {
      mod._qorva_set_paused(0);
      tick();
    });
    document.addEventListener('paste', (event) => {
      if (isField(event.target)) return;
      event.preventDefault();
      paste(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
    });
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      document.body.classList.remove('dragging');
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (file) insertTapeFile(file);
    });

    // Buttons give the keyboard back to the machine, so Return or Space never presses them.
    const button = (id, action) =>
      $(id).addEventListener('click', () => {
        action();
        canvas.focus();
      });
    button('pause', () => mod._qorva_set_paused(mod._qorva_paused() ? 0 : 1));
    button('warp', () => setWarp(!warp));
    button('cold-start', () => mod._qorva_cold_start());
    button('screenshot', screenshot);
    button('paste', async () => {
      try {
        paste(await navigator.clipboard.readText());
      } catch (error) {
        // The browser refused the clipboard; Shift+Ins or the menu's paste still work.
      }
    });
    button('tape-load', () => $('tape-file').click());
    $('tape-file').addEventListener('change', (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file) insertTapeFile(file);
    });
    // Each blank tape gets a name of its own, so an earlier one (kept in the page's memory
    // until it closes) is never taken for it.
    button('tape-blank', () => {
      const stem = setting('language') === 1 ? 'blank' : 'vierge';
      for (let n = 1; ; ++n) {
        const name = n === 1 ? `${stem}.k7` : `${stem}-${n}.k7`;
        const path = withString(name, (pointer) => str(mod._qorva_tape_path(pointer)));
        if (mod.FS.analyzePath(path).exists) continue;
        withString(path, (pointer) => mod._qorva_blank_tape(pointer));
        break;
      }
    });
    button('tape-download', () => {
      const tape = tapeBytes();
      if (tape) download(new Blob([tape.bytes], { type: 'application/octet-stream' }), tape.name);
    });
    $('tape-protected').addEventListener('change', (event) =>
      setSetting('tapeProtected', event.target.checked ? 1 : 0));
    $('frequency').addEventListener('change', (event) => setSetting('frequency', event.target.value));
    $('color').addEventListener('change', (event) => setSetting('color', event.target.value));
    $('language').addEventListener('change', (event) => setSetting('language', event.target.value));

    window.addEventListener('resize', layoutCanvas);
    // A change of density (the page zoomed, the window moved to another screen) resizes too.
    const watchDensity = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
        'change', () => {
          layoutCanvas();
          watchDensity();
        }, { once: true });
    };
    watchDensity();
    window.addEventListener('pagehide', storeSettings);
  }

  // ---- Start-up. ----

  const host = {
    frameChanged: queueDraw,
    statusChanged: showStatus,
    notice: showNotice,
    pauseChanged: (paused) => {
      $('pause').setAttribute('aria-pressed', String(!!paused));
      if (!paused) setTimeout(tick, 0);
    },
    textsChanged: () => {
      if (started) showTexts();
    },
    audioOpen: () => {},
    audioWrite: (pointer, length) => pacer.write(pointer, length),
    audioClose: () => pacer.close(),
  };

  function browserLanguage() {
    const language = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return language.toLowerCase().startsWith('fr') ? 0 : 1;
  }

  const ready = createQorvaModule({ qorvaHost: host }).then((module) => {
    mod = module;
    restoreSettings();
    mod._qorva_start(browserLanguage());
    started = true;
    showTexts();
    showStatus();
    wireEvents();
    layoutCanvas();
    draw();
    setInterval(tick, IDLE_TICK_MS);
    tick();
    canvas.focus();
  });
  // A page opened from a file, not a web server, cannot fetch its module: say why.
  ready.catch((error) => showNotice(`QORVA: ${error && error.message ? error.message : error}`));

  window.qorva = {
    ready,
    typeText: (text) => paste(String(text)),
    screenText: () => str(mod._qorva_screen_text()),
    frame: () => pictureBytes(3),
    runCycles: (n) => mod._qorva_run_cycles(Number(n)),
    setRealTime: (on) => {
      realTime = !!on;
      if (realTime) tick();
    },
    stats: () => ({
      buffers: mod._qorva_buffers_paced(),
      cyclesPerSample: mod._qorva_cycles_per_sample(),
      pacer: pacer.node ? 'audio' : 'clock',
      audioState: pacer.context ? pacer.context.state : 'none',
      audioRate: pacer.context ? pacer.context.sampleRate : 0,
      paused: mod._qorva_paused() === 1,
      pasteRemaining: mod._qorva_paste_remaining(),
    }),
    settings: () => Object.fromEntries(Object.keys(SETTINGS).map((name) => [name, setting(name)])),
    setSetting,
    coldStart: () => mod._qorva_cold_start(),
    setPaused: (on) => mod._qorva_set_paused(on ? 1 : 0),
    setWarp,
    insertTape: (name, bytes) => insertTape(name, new Uint8Array(bytes)),
    tapeBytes: () => {
      const tape = tapeBytes();
      return tape && tape.bytes;
    },
  };
})();
