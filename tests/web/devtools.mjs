// Headless Chromium driven over its DevTools protocol through a pipe (no
// WebSocket: node 18 has none), and a static file server for the page on
// 127.0.0.1.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const contentTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

// Serves the files of directory; resolves to the server's address.
export async function serveDirectory(directory) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname)).replace(/^\/+/, '') || 'index.html';
    try {
      const body = readFileSync(join(directory, path));
      response.writeHead(200, { 'Content-Type': contentTypes[extname(path)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const close = () => {
    server.closeAllConnections();
    server.close();
  };
  return { url: `http://127.0.0.1:${server.address().port}/`, close };
}

// Chromium's end of --remote-debugging-pipe: it reads commands from its file
// descriptor 3 and writes answers and events to 4, each message JSON ended
// by a NUL byte.
class PipeConnection {
  constructor(toBrowser, fromBrowser) {
    this.toBrowser = toBrowser;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let unread = Buffer.alloc(0);
    fromBrowser.on('data', (chunk) => {
      unread = Buffer.concat([unread, chunk]);
      for (let end = unread.indexOf(0); end >= 0; end = unread.indexOf(0)) {
        const message = JSON.parse(unread.toString('utf8', 0, end));
        unread = unread.subarray(end + 1);
        this.receive(message);
      }
    });
    // Commands still waiting when the browser goes get no answer.
    fromBrowser.on('close', () => {
      for (const waiting of this.pending.values()) {
        waiting.reject(new Error(`${waiting.method}: Chromium has gone`));
      }
      this.pending.clear();
    });
    toBrowser.on('error', () => {});
  }

  receive(message) {
    const waiting = this.pending.get(message.id);
    if (waiting) {
      this.pending.delete(message.id);
      if (message.error) {
        waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      } else {
        waiting.resolve(message.result);
      }
    } else if (message.method) {
      this.listeners.forEach((listener) => listener(message));
    }
  }

  send(method, params, sessionId) {
    const id = this.nextId++;
    const answer = new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
    this.toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return answer;
  }
}

// The DevTools session of one page: commands with their answers, the page's
// events to listeners.
export class DevToolsSession {
  constructor(connection, sessionId) {
    this.connection = connection;
    this.sessionId = sessionId;
    this.listeners = [];
    connection.listeners.push((message) => {
      if (message.sessionId === sessionId) {
        this.listeners.forEach((listener) => listener(message));
      }
    });
  }

  send(method, params = {}) {
    return this.connection.send(method, params, this.sessionId);
  }

  onEvent(listener) {
    this.listeners.push(listener);
  }

  // Resolves with the parameters of the next event of that name.
  nextEvent(method) {
    return new Promise((resolve) => {
      const listener = (event) => {
        if (event.method === method) {
          this.listeners.splice(this.listeners.indexOf(listener), 1);
          resolve(event.params);
        }
      };
      this.listeners.push(listener);
    });
  }

  // The value of a page expression (promises awaited); page errors throw.
  async evaluate(expression) {
    const answer = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (answer.exceptionDetails) {
      throw new Error(`${expression}: ${answer.exceptionDetails.exception?.description ?? answer.exceptionDetails.text}`);
    }
    return answer.result.value;
  }
}

// Starts headless Chromium with a fresh profile on software WebGL and
// attaches to its one page. extraArguments go on Chromium's command line.
export async function launchChromium(extraArguments = []) {
  const profile = mkdtempSync(join(tmpdir(), 'chromium-profile-'));
  const browser = spawn(process.env.CHROMIUM ?? 'chromium', [
    '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--force-device-scale-factor=1', '--window-size=800,1000', '--remote-debugging-pipe',
    `--user-data-dir=${profile}`, ...extraArguments, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let said = '';
  browser.stderr.on('data', (chunk) => {
    said += chunk;
  });
  const ended = new Promise((resolve) => browser.on('exit', resolve));
  const connection = new PipeConnection(browser.stdio[3], browser.stdio[4]);
  // Chromium asked to close ends its helper processes too, which a signal to
  // the browser process alone leaves writing to the profile for a while.
  const close = async () => {
    await connection.send('Browser.close').catch(() => {});
    const stillRunning = setTimeout(() => browser.kill(), 10000);
    await ended;
    clearTimeout(stillRunning);
    // Its helper processes may still be writing to the profile for a moment.
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  };
  try {
    const gone = ended.then((code) => {
      throw new Error(`Chromium ended with ${code}:\n${said}`);
    });
    const attach = async () => {
      const page = await waitForPage(connection);
      const { sessionId } = await connection.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
      return new DevToolsSession(connection, sessionId);
    };
    const session = await Promise.race([attach(), gone]);
    gone.catch(() => {});
    return { session, close };
  } catch (error) {
    await close();
    throw error;
  }
}

// The browser's first page target, once it has one.
async function waitForPage(connection) {
  for (let tries = 0; tries < 100; ++tries) {
    const { targetInfos } = await connection.send('Target.getTargets');
    const page = targetInfos.find((target) => target.type === 'page');
    if (page) {
      return page;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('Chromium opened no page');
}
