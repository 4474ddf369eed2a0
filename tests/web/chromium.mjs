// Chromium driven over the DevTools protocol, for the web page's tests and measurements. The
// protocol runs over the pipe Chromium opens with --remote-debugging-pipe (its file
// descriptors 3 and 4, one JSON message per NUL-ended record), so no client library and no
// port are needed.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';

// The browser to run: QORVA_CHROMIUM, else chromium on the PATH.
export function findChromium() {
  if (process.env.QORVA_CHROMIUM) return process.env.QORVA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch (error) {
        // Not here.
      }
    }
  }
  throw new Error('no chromium on the PATH (set QORVA_CHROMIUM to the browser to use)');
}

export class Browser {
  // Starts a headless Chromium with an empty profile of its own.
  static async launch(extraFlags = []) {
    const profile = mkdtempSync(join(tmpdir(), 'qorva-chromium-'));
    const flags = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`, '--remote-debugging-pipe', ...extraFlags,
    ];
    // Chromium refuses to run as root with its sandbox on; a user keeps it.
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    flags.push('about:blank');
    const child = spawn(findChromium(), flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.errors = '';
    this.closed = false;
    let pending = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      let end;
      while ((end = pending.indexOf(0)) >= 0) {
        const message = JSON.parse(pending.subarray(0, end).toString('utf8'));
        pending = pending.subarray(end + 1);
        this.receive(message);
      }
    });
    child.stderr.on('data', (chunk) => {
      this.errors = (this.errors + chunk.toString()).slice(-4000);
    });
    child.on('exit', () => {
      this.closed = true;
      for (const { fail } of this.waiting.values())
        fail(new Error('chromium ended:\n' + this.errors));
      this.waiting.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.waiting.get(message.id);
      if (!call) return;
      this.waiting.delete(message.id);
      if (message.error) call.fail(new Error(`${call.method}: ${message.error.message}`));
      else call.done(message.result);
      return;
    }
    for (const listener of [...this.listeners]) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closed) return Promise.reject(new Error('chromium has ended:\n' + this.errors));
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((done, fail) => {
      this.waiting.set(id, { done, fail, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // Resolves with the first event of `method` (in `sessionId`) that `accept` takes.
  waitFor(method, sessionId, accept = () => true, timeoutMs = 30000) {
    return new Promise((done, fail) => {
      const timer = setTimeout(() => {
        this.listeners = this.listeners.filter((l) => l !== listener);
        fail(new Error(`no ${method} within ${timeoutMs} ms`));
      }, timeoutMs);
      const listener = (message) => {
        if (message.method !== method || message.sessionId !== sessionId) return;
        if (!accept(message.params)) return;
        clearTimeout(timer);
        this.listeners = this.listeners.filter((l) => l !== listener);
        done(message.params);
      };
      this.listeners.push(listener);
    });
  }

  // A browsing context of its own: storage, downloads and tabs apart from every other.
  async newContext() {
    const { browserContextId } = await this.send('Target.createBrowserContext');
    return browserContextId;
  }

  async newPage(browserContextId = undefined) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId);
    page.targetId = targetId;
    page.browserContextId = browserContextId;
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  async close() {
    if (!this.closed) {
      const ended = new Promise((done) => this.child.once('exit', done));
      this.send('Browser.close').catch(() => {});
      const killer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await ended;
      clearTimeout(killer);
    }
    rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.consoleErrors = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.exceptionThrown')
        this.consoleErrors.push(message.params.exceptionDetails.exception?.description ||
          message.params.exceptionDetails.text);
      if (message.method === 'Runtime.consoleAPICalled' && message.params.type === 'error')
        this.consoleErrors.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async goto(url) {
    const loaded = this.browser.waitFor('Page.loadEventFired', this.sessionId);
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = this.browser.waitFor('Page.loadEventFired', this.sessionId);
    await this.send('Page.reload', { ignoreCache: true });
    await loaded;
  }

  // The value of a JavaScript expression in the page, promises awaited.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true, userGesture: false,
    });
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    }
    return result.value;
  }

  // Polls `expression` until it is true; its last value is in the error otherwise.
  async waitUntil(expression, timeoutMs = 20000, what = expression) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (await this.evaluate(expression)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }

  // One key pressed and released, as the keyboard sends it: `key` is KeyboardEvent.key, and a
  // key that types a character carries it as its text.
  async press(key, { text, code, keyCode, modifiers = 0 } = {}) {
    const typed = text ?? (key.length === 1 ? key : undefined);
    const down = { type: typed ? 'keyDown' : 'rawKeyDown', key, modifiers };
    if (typed) down.text = typed;
    if (code) down.code = code;
    if (keyCode) down.windowsVirtualKeyCode = keyCode;
    await this.send('Input.dispatchKeyEvent', down);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key, modifiers, code, windowsVirtualKeyCode: keyCode });
  }

  // Types text key by key; "\r" is Return.
  async type(text) {
    for (const c of text) {
      if (c === '\r') await this.press('Enter', { text: '\r', code: 'Enter', keyCode: 13 });
      else await this.press(c);
    }
  }

  // Gives the file input `id` these files, as the browser's file picker does.
  async setInputFiles(id, files) {
    const { result } = await this.send('Runtime.evaluate', {
      expression: `document.getElementById(${JSON.stringify(id)})`,
    });
    await this.send('DOM.setFileInputFiles', { files, objectId: result.objectId });
  }

  // Drops files on the page at (x, y), as a drag from the desktop does.
  async dropFiles(x, y, files) {
    const data = { items: [], files, dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop'])
      await this.send('Input.dispatchDragEvent', { type, x, y, data });
  }

  async click(x, y) {
    for (const type of ['mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}
