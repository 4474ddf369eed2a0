// The web page in a real browser: headless Chromium over the DevTools protocol, the page
// served from the folder scripts/build_web.sh made, the desktop core's own runner
// (qorva-headless) as the reference for pictures and tapes.
// Run: QORVA_WEB_DIR=build-web/web QORVA_HEADLESS=build/qorva-headless node --test tests/web/
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { inflateSync } from 'node:zlib';
import { Browser } from './chromium.mjs';
import { serveFolder } from '../../scripts/serve_web.mjs';

const WEB_DIR = resolve(process.env.QORVA_WEB_DIR || 'build-web/web');
const HEADLESS = resolve(process.env.QORVA_HEADLESS || 'build/qorva-headless');
const WIDTH = 672;
const HEIGHT = 640;

let server;
let origin;
let browser;
let work;

before(async () => {
  server = await serveFolder(WEB_DIR, 0);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await Browser.launch();
  work = mkdtempSync(join(tmpdir(), 'qorva-web-test-'));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// The page in a new tab, in a browsing context of its own (empty storage) unless `context`
// names the one of an earlier tab.
async function openPage({ query = '', language = 'en-GB', scale = 1, context = undefined } = {}) {
  const page = await browser.newPage(context || await browser.newContext());
  await page.send('Emulation.setUserAgentOverride', {
    userAgent: 'Mozilla/5.0 (X11; Linux x86_64) QORVA test', acceptLanguage: language,
  });
  await page.send('Emulation.setDeviceMetricsOverride',
    { width: 1000, height: 1100, deviceScaleFactor: scale, mobile: false });
  await page.goto(`${origin}/${query}`);
  await page.evaluate('qorva.ready');
  return page;
}

async function closePage(page) {
  assert.deepEqual(page.consoleErrors, [], 'the page reported errors');
  await browser.send('Target.closeTarget', { targetId: page.targetId });
}

const screenHas = (page, text) =>
  page.waitUntil(`qorva.screenText().includes(${JSON.stringify(text)})`, 20000,
    `the screen to show ${JSON.stringify(text)}`).catch(async (error) => {
    error.message += '\nscreen:\n' + await page.evaluate('qorva.screenText()');
    throw error;
  });

const frameOf = async (page) => Buffer.from(await page.evaluate('Array.from(qorva.frame())'));

// qorva-headless run in `dir` with these arguments.
function headless(dir, args) {
  execFileSync(HEADLESS, ['--lang', 'en', ...args], { cwd: dir, stdio: ['ignore', 'ignore', 'pipe'] });
}

// The 32-bit bottom-up bitmap the runner writes, as top-down RGB bytes.
function bitmapRgb(file) {
  const bmp = readFileSync(file);
  const offset = bmp.readUInt32LE(10);
  const width = bmp.readInt32LE(18);
  const height = bmp.readInt32LE(22);
  assert.equal(bmp.readUInt16LE(28), 32);
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * width * 4;
    for (let x = 0; x < width; ++x) {
      const at = (y * width + x) * 3;
      rgb[at] = bmp[row + 4 * x + 2];
      rgb[at + 1] = bmp[row + 4 * x + 1];
      rgb[at + 2] = bmp[row + 4 * x];
    }
  }
  return { width, height, rgb };
}

// An 8-bit RGB or RGBA PNG as RGB bytes.
function pngRgb(png) {
  assert.deepEqual([...png.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'bit depth');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels, `colour type ${body[9]}`);
      assert.equal(body[12], 0, 'not interlaced');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + i] = (x + predicted) & 0xFF;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let p = 0; p < width * height; ++p)
    pixels.copy(rgb, p * 3, p * channels, p * channels + 3);
  return { width, height, rgb };
}

// Waits for the next download of `page` into `dir` and reads it.
async function downloadInto(page, dir, start) {
  await browser.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: dir, eventsEnabled: true,
    browserContextId: page.browserContextId,
  });
  const done = browser.waitFor('Browser.downloadProgress', undefined,
    (progress) => progress.state === 'completed');
  await start();
  await done;
  const files = readdirSync(dir);
  assert.equal(files.length, 1, `one download in ${dir}: ${files}`);
  return { name: files[0], bytes: readFileSync(join(dir, files[0])) };
}

// The canvas's size in device pixels, its width on the page, and how many of its pixels are
// not the frame's pixel they show when each frame pixel is a block of `times` x `times`.
const canvasAgainstFrame = (page, times) => page.evaluate(`(() => {
  const frame = qorva.frame();
  const canvas = document.getElementById('screen');
  const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let count = 0;
  for (let y = 0; y < canvas.height; ++y)
    for (let x = 0; x < canvas.width; ++x) {
      const f = 3 * (Math.floor(y / ${times}) * ${WIDTH} + Math.floor(x / ${times}));
      const s = 4 * (y * canvas.width + x);
      if (shown[s] !== frame[f] || shown[s + 1] !== frame[f + 1] || shown[s + 2] !== frame[f + 2]) ++count;
    }
  return [canvas.width, canvas.height, canvas.getBoundingClientRect().width, count];
})()`);

const statusText = (page) =>
  page.evaluate("[0, 1, 2, 3].map((i) => document.getElementById('status' + i).textContent)");

describe('the web page', () => {
  test('boots the built-in monitor, and D 0 F typed on the keyboard shows the dump', async () => {
    const page = await openPage();
    await screenHas(page, 'QORVA monitor');
    await page.type('D 0 F\r');
    await screenHas(page, '> D 0 F\n0000  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  ................\n>');
    // The canvas shows the machine's own picture, pixel for pixel at this density.
    assert.deepEqual(await canvasAgainstFrame(page, 1), [WIDTH, HEIGHT, WIDTH, 0]);
    await closePage(page);
  });

  test('Esc resets the program, Pause pauses, another key resumes', async () => {
    const page = await openPage();
    await screenHas(page, 'QORVA monitor');
    await page.type('D 0 F');
    // Esc forgets what the program has not read yet: it comes once the line is echoed.
    await screenHas(page, '> D 0 F');
    await page.press('Escape', { code: 'Escape', keyCode: 27 });
    await screenHas(page, '> D 0 F\nReset\n>');
    await page.press('Pause', { code: 'Pause', keyCode: 19 });
    assert.equal(await page.evaluate('qorva.stats().paused'), true);
    assert.equal((await statusText(page))[3], 'Pause');
    await page.type('D');
    assert.equal(await page.evaluate('qorva.stats().paused'), false);
    await screenHas(page, 'Reset\n> D');
    await closePage(page);
  });

  // The same script through the page's hook and through the desktop core's runner, from the
  // same cold start for the same number of cycles (in two phases of the cursor's blink): the
  // pictures agree byte for byte.
  for (const { script, cycles } of [
    { script: 'D 0 F\r', cycles: 1750000 },
    { script: 'M 1000 48 45 4C 4C 4F\rD 1000 100F\rH\r', cycles: 2250000 },
  ]) {
    test(`the frame after ${JSON.stringify(script)} and ${cycles} cycles is qorva-headless's`, async () => {
      const page = await openPage({ query: '?realtime=0' });
      await page.evaluate(`qorva.typeText(${JSON.stringify(script)})`);
      // Whole instructions: the last one may run a few cycles past the count, as in the runner.
      const ran = await page.evaluate(`qorva.runCycles(${cycles})`);
      assert.ok(ran >= cycles && ran < cycles + 32, `ran ${ran}`);
      const frame = await frameOf(page);
      const dir = mkdtempSync(join(work, 'frame-'));
      headless(dir, ['--type', script.replaceAll('\r', '\\r'), '--cycles', String(cycles),
        '--screenshot', 'shot.bmp']);
      const desktop = bitmapRgb(join(dir, 'shot.bmp'));
      assert.equal(desktop.width, WIDTH);
      assert.equal(desktop.height, HEIGHT);
      assert.equal(frame.length, desktop.rgb.length);
      assert.ok(frame.equals(desktop.rgb), 'the frames differ');
      await closePage(page);
    });
  }

  test('a text file dropped on the page is the tape the monitor reads', async () => {
    const page = await openPage();
    const file = join(work, 'hello.txt');
    writeFileSync(file, '10 PRINT "HI"\r\n20 END\r\n');
    await page.dropFiles(400, 300, [file]);
    await page.waitUntil("document.getElementById('status2').textContent.includes('hello')");
    await page.type('T HELLO.BAS\r');
    await screenHas(page, '> T HELLO.BAS\n10 PRINT "HI"\n20 END\n>');
    await closePage(page);
  });

  test('a tape the machine writes downloads as the desktop core writes it, and loads back', async () => {
    const script = 'M 1000 86 2A 39\rS P 1000 1002\r';
    const dir = mkdtempSync(join(work, 'tape-'));
    headless(dir, ['--tape', 'p.k7', '--tape-writable', '--type', script.replaceAll('\r', '\\r')]);
    const expected = readFileSync(join(dir, 'p.k7'));

    const page = await openPage();
    await page.evaluate("document.getElementById('tape-blank').click()");
    await page.evaluate(`(() => {
      const box = document.getElementById('tape-protected');
      box.checked = false;
      box.dispatchEvent(new Event('change'));
    })()`);
    assert.match((await statusText(page))[2], /^\(W\) /);
    await page.evaluate(`qorva.typeText(${JSON.stringify(script)})`);
    await screenHas(page, 'S P 1000 1002\nSaving P.BIN 1000-1002\nOK\n>');
    const saved = await downloadInto(page, mkdtempSync(join(work, 'download-')),
      () => page.evaluate("document.getElementById('tape-download').click()"));
    assert.ok(saved.bytes.equals(expected), 'the downloaded tape differs from the runner\'s');

    // Through the file picker into a cold machine.
    await page.evaluate('qorva.coldStart()');
    await page.setInputFiles('tape-file', [join(dir, 'p.k7')]);
    await page.waitUntil("document.getElementById('status2').textContent.includes('p.k7')");
    await page.type('L\rD 1000 1002\r');
    await screenHas(page, 'Loading P.BIN\nLoaded 1000-1002\n> D 1000 1002\n1000  86 2A 39');
    await closePage(page);
  });

  test('a long paste arrives whole, from Shift+Ins or the paste button', async () => {
    const page = await openPage();
    await screenHas(page, 'QORVA monitor');
    const byte = (i) => ((i * 7 + 3) & 0xFF).toString(16).toUpperCase().padStart(2, '0');
    const lines = [];
    for (let row = 0; row < 64; ++row) {
      const address = (0x2000 + 16 * row).toString(16).toUpperCase();
      const bytes = Array.from({ length: 16 }, (_, i) => byte(16 * row + i)).join(' ');
      lines.push(`M ${address} ${bytes}`);
    }
    // Through the system's clipboard and Shift+Ins, the browser's own paste.
    await browser.send('Browser.grantPermissions', {
      origin, permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
      browserContextId: page.browserContextId,
    });
    const copy = (text) => page.send('Runtime.evaluate', {
      expression: `navigator.clipboard.writeText(${JSON.stringify(text)})`,
      awaitPromise: true, userGesture: true,
    });
    await copy(lines.join('\n') + '\n');
    await page.press('Insert', { code: 'Insert', keyCode: 45, modifiers: 8 });
    await page.waitUntil('qorva.stats().pasteRemaining === 0');
    for (let block = 0; block < 4; ++block) {
      const start = 0x2000 + 256 * block;
      const hex = (n) => n.toString(16).toUpperCase();
      await page.evaluate(`qorva.typeText('D ${hex(start)} ${hex(start + 255)}\\r')`);
      await screenHas(page, `> D ${hex(start)} ${hex(start + 255)}\n`);
      const rows = [];
      for (let row = 0; row < 16; ++row) {
        const i = 256 * block + 16 * row;
        rows.push(`${hex(start + 16 * row)}  ${Array.from({ length: 16 }, (_, k) => byte(i + k)).join(' ')}`);
      }
      for (const row of rows) await screenHas(page, row);
    }
    // The page's own button reads the clipboard too.
    await copy('D 8 F\n');
    await page.evaluate("document.getElementById('paste').click()");
    await screenHas(page, '> D 8 F\n0008  ');
    await closePage(page);
  });

  test('the settings survive a reload, kept in the bytes of qorva.ini', async () => {
    let page = await openPage();
    for (const [id, value] of [['color', '2'], ['frequency', '1000'], ['language', '0']]) {
      await page.evaluate(`(() => {
        const control = document.getElementById('${id}');
        control.value = '${value}';
        control.dispatchEvent(new Event('change'));
      })()`);
    }
    const stored = Buffer.from(await page.evaluate("localStorage.getItem('qorva.ini')"), 'base64');
    // Format 4; French; 1000 kHz; amber; then the seven file slots, none naming a file.
    assert.equal(stored[0], 4);
    assert.equal(stored[1], 0);
    assert.equal(stored.readUInt16BE(4), 1000);
    assert.equal(stored[13], 2);
    const slots = stored.subarray(32).toString('latin1').split('\0');
    assert.equal(slots.length, 8, JSON.stringify(slots));
    assert.equal(slots.pop(), '');
    for (const slot of slots) assert.match(slot, /^(\/qorva\/+)?$/);
    await page.reload();
    await page.evaluate('qorva.ready');
    assert.deepEqual(await page.evaluate('qorva.settings()'),
      { frequency: 1000, color: 2, language: 0, tapeProtected: 1 });
    assert.equal(await page.evaluate("document.getElementById('cold-start').textContent"),
      'Démarrage à froid');
    // Amber on the screen: the monitor's text in the palette's amber.
    const frame = await frameOf(page);
    let amber = false;
    for (let i = 0; i < frame.length && !amber; i += 3)
      amber = frame[i] === 0xFF && frame[i + 1] === 0xDF && frame[i + 2] === 0x00;
    assert.ok(amber, 'no amber pixel on the screen');
    await closePage(page);

    // The stored language wins over the browser's.
    page = await openPage({ language: 'en-US', context: page.browserContextId });
    assert.equal(await page.evaluate('qorva.settings().language'), 0);
    await closePage(page);
  });

  for (const { language, expected } of [
    { language: 'fr-FR,fr', expected: ['Démarrage à froid', 'fr'] },
    { language: 'fr-CA', expected: ['Démarrage à froid', 'fr'] },
    { language: 'en-US,en', expected: ['Hard reset', 'en'] },
    { language: 'de-DE,de', expected: ['Hard reset', 'en'] },
  ]) {
    test(`a first visit with the browser in ${language} speaks ${expected[1]}`, async () => {
      const page = await openPage({ language });
      assert.deepEqual(await page.evaluate(
        "[document.getElementById('cold-start').textContent, document.documentElement.lang]"), expected);
      await closePage(page);
    });
  }

  test('the screenshot is a PNG of the 672 x 640 picture, pixel for pixel', async () => {
    const page = await openPage();
    await page.type('D 0 F\r');
    await screenHas(page, '0000  00 00');
    await page.evaluate('qorva.setPaused(1)');
    const frame = await frameOf(page);
    const shot = await downloadInto(page, mkdtempSync(join(work, 'shot-')),
      () => page.evaluate("document.getElementById('screenshot').click()"));
    assert.match(shot.name, /^qorva-\d{8}-\d{6}\.png$/);
    const png = pngRgb(shot.bytes);
    assert.equal(png.width, WIDTH);
    assert.equal(png.height, HEIGHT);
    assert.ok(png.rgb.equals(frame), 'the screenshot differs from the frame');
    await closePage(page);
  });

  // The page is 1000 pixels wide: at 1.5 device pixels to one, 2 x 2 blocks fit in 896.
  for (const { scale, times, width } of [
    { scale: 2, times: 2, width: WIDTH },
    { scale: 1.5, times: 2, width: (2 * WIDTH) / 1.5 },
  ]) {
    test(`at ${scale} device pixels to one, each pixel is a whole ${times} x ${times} block`, async () => {
      const page = await openPage({ scale });
      await screenHas(page, 'QORVA monitor');
      assert.deepEqual(await canvasAgainstFrame(page, times),
        [times * WIDTH, times * HEIGHT, width, 0]);
      await closePage(page);
    });
  }

  test('the clock paces until the first click, then the audio worklet', async () => {
    const page = await openPage();
    assert.equal(await page.evaluate('qorva.stats().pacer'), 'clock');
    const before = await page.evaluate('qorva.stats().buffers');
    await page.waitUntil(`qorva.stats().buffers > ${before + 10}`, 10000, 'the clock to pace');
    await page.click(400, 300);
    await page.waitUntil("qorva.stats().pacer === 'audio'", 10000, 'the audio worklet');
    const stats = await page.evaluate('qorva.stats()');
    assert.equal(stats.audioRate, 22050);
    await page.waitUntil(`qorva.stats().buffers > ${stats.buffers + 10}`, 10000, 'the audio to pace');
    await closePage(page);
  });

  test('warp shows its speed, cold start clears the screen', async () => {
    const page = await openPage();
    await page.type('D 0 F\r');
    await screenHas(page, '0000  00');
    await page.evaluate("document.getElementById('warp').click()");
    await page.waitUntil("/^Warp ×\\d/.test(document.getElementById('status3').textContent)", 10000,
      'the warp speed');
    await page.evaluate("document.getElementById('warp').click()");
    assert.equal((await statusText(page))[3], '');
    await page.evaluate("document.getElementById('cold-start').click()");
    await page.waitUntil("qorva.screenText().startsWith('QORVA monitor 1.0\\nType H for help\\n>')");
    assert.ok(!(await page.evaluate('qorva.screenText()')).includes('D 0 F'));
    await closePage(page);
  });
});
