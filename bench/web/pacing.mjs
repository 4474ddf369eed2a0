// How closely the web page keeps real time, and what it costs, in headless Chromium: the
// emulated time the audio pump queued against the wall clock, and the processor time of every
// Chromium process over the same span, with the audio worklet pacing (after a click) and with
// the clock that paces before one. A blank page in the same browser gives the idle cost.
// Each span starts after a settling time: in its first seconds the browser compiles the
// module's hot code again to its optimising tier, in the background, which costs far more
// than running it.
// Usage: node bench/web/pacing.mjs [page folder] [seconds] [kHz] [settling seconds]
//        (default build-web/web, 20, 2000, 15)
import { readFileSync, readdirSync } from 'node:fs';
import { Browser } from '../../tests/web/chromium.mjs';
import { serveFolder } from '../../scripts/serve_web.mjs';

const folder = process.argv[2] || 'build-web/web';
const seconds = Number(process.argv[3] || 20);
const frequency = Number(process.argv[4] || 2000);
const settling = Number(process.argv[5] || 15);
const SAMPLE_RATE = 22050;
const BUFFER_SAMPLES = 512;
const TICKS_PER_SECOND = 100; // the kernel's USER_HZ for /proc/<pid>/stat

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Processor time so far, in seconds, of `root` and every process below it, by Chromium's
// process type.
function processTimes(root) {
  const parents = new Map();
  const times = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      const cmdline = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      const type = (cmdline.match(/--type=([a-z-]+)/) || [, 'browser'])[1];
      const service = (cmdline.match(/--utility-sub-type=([\w.]+)/) || [, ''])[1];
      times.set(Number(entry), {
        seconds: (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND,
        type: service ? `${type} (${service.split('.').pop()})` : type,
      });
    } catch (error) {
      // The process ended meanwhile.
    }
  }
  const byType = {};
  for (const [pid, time] of times) {
    let p = pid;
    while (p && p !== root) p = parents.get(p);
    if (p !== root) continue;
    byType[time.type] = (byType[time.type] || 0) + time.seconds;
  }
  return byType;
}

function difference(after, before) {
  const out = {};
  for (const type of Object.keys(after)) out[type] = after[type] - (before[type] || 0);
  return out;
}

async function measure(browser, page, label, sampleStats) {
  const t0 = performance.now();
  const cpu0 = processTimes(browser.child.pid);
  const s0 = sampleStats ? await page.evaluate('qorva.stats()') : null;
  await sleep(seconds * 1000);
  const s1 = sampleStats ? await page.evaluate('qorva.stats()') : null;
  const wall = (performance.now() - t0) / 1000;
  const cpu = difference(processTimes(browser.child.pid), cpu0);
  const total = Object.values(cpu).reduce((a, b) => a + b, 0);
  const result = { label, wall, cpuPercent: (100 * total) / wall, cpuByType: {} };
  for (const [type, time] of Object.entries(cpu))
    if (time > 0) result.cpuByType[type] = +((100 * time) / wall).toFixed(2);
  if (sampleStats) {
    const buffers = s1.buffers - s0.buffers;
    const emulated = (buffers * BUFFER_SAMPLES) / SAMPLE_RATE;
    result.pacer = s1.pacer;
    result.realTime = emulated / wall;
    result.cyclesPerSecond = (buffers * BUFFER_SAMPLES * s1.cyclesPerSample) / wall;
    result.versusNominal = result.cyclesPerSecond / (frequency * 1000);
  }
  return result;
}

function report(r) {
  const lines = [`${r.label}: ${r.wall.toFixed(1)} s`];
  if (r.realTime !== undefined) {
    lines.push(`  paced by ${r.pacer}: ${(100 * r.realTime).toFixed(3)} % of real time ` +
      `(${(r.cyclesPerSecond / 1e6).toFixed(4)} M cycles/s, ` +
      `${(100 * r.versusNominal).toFixed(3)} % of ${frequency} kHz)`);
  }
  lines.push(`  Chromium, all processes: ${r.cpuPercent.toFixed(2)} % of one core`);
  for (const [type, percent] of Object.entries(r.cpuByType)) lines.push(`    ${type}: ${percent} %`);
  console.log(lines.join('\n'));
}

const server = await serveFolder(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.launch();
try {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride',
    { width: 1000, height: 1100, deviceScaleFactor: 1, mobile: false });
  await page.goto('about:blank');
  await sleep(2000);
  report(await measure(browser, page, 'blank page (idle browser)', false));

  await page.goto(url);
  await page.evaluate('qorva.ready');
  await page.evaluate(`qorva.setSetting('frequency', ${frequency})`);
  await sleep(settling * 1000);
  report(await measure(browser, page, 'the page, before any click (clock pacing)', true));

  await page.click(500, 300);
  await page.waitUntil("qorva.stats().pacer === 'audio'", 10000, 'the audio worklet');
  await sleep(2000);
  report(await measure(browser, page, 'the page after a click (audio worklet pacing)', true));
  await page.evaluate("qorva.setSetting('frequency', 2000)");
} finally {
  await browser.close();
  server.close();
}
