// Headless Chromium driven over its DevTools protocol, with node's own
// WebSocket, and a static file server for the page on 127.0.0.1.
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

// One DevTools connection: commands with their answers, events to listeners.
export class DevToolsSession {
  static async connect(url) {
    const socket = new WebSocket(url);
    await new Promise((resolve, reject) => {
      socket.onopen = resolve;
      socket.onerror = () => reject(new Error(`no DevTools connection to ${url}`));
    });
    return new DevToolsSession(socket);
  }

  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.onmessage = (message) => {
      const data = JSON.parse(message.data);
      const waiting = this.pending.get(data.id);
      if (waiting) {
        this.pending.delete(data.id);
        if (data.error) {
          waiting.reject(new Error(`${waiting.method}: ${data.error.message}`));
        } else {
          waiting.resolve(data.result);
        }
      } else if (data.method) {
        this.listeners.forEach((listener) => listener(data));
      }
    };
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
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

  close() {
    this.socket.close();
  }
}

// Starts headless Chromium with a fresh profile on software WebGL and
// connects to its one page.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'chromium-profile-'));
  const browser = spawn(process.env.CHROMIUM ?? 'chromium', [
    '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--force-device-scale-factor=1', '--window-size=800,1000', '--remote-debugging-port=0',
    `--user-data-dir=${profile}`, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'] });
  const ended = new Promise((resolve) => browser.on('exit', resolve));
  // Chromium asked to close ends its helper processes too, which a signal to
  // the browser process alone leaves writing to the profile for a while.
  const close = async (session) => {
    await session?.send('Browser.close').catch(() => {});
    const stillRunning = setTimeout(() => browser.kill(), 10000);
    await ended;
    clearTimeout(stillRunning);
    // Its helper processes may still be writing to the profile for a moment.
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  };
  try {
    const browserUrl = await new Promise((resolve, reject) => {
      let said = '';
      const timer = setTimeout(() => reject(new Error(`Chromium gave no DevTools address:\n${said}`)), 30000);
      browser.stderr.on('data', (chunk) => {
        said += chunk;
        const found = said.match(/DevTools listening on (ws:\/\/\S+)/);
        if (found) {
          clearTimeout(timer);
          resolve(found[1]);
        }
      });
      browser.on('exit', (code) => reject(new Error(`Chromium ended with ${code}:\n${said}`)));
    });
    const targets = await (await fetch(new URL('/json/list', browserUrl.replace('ws:', 'http:')))).json();
    const page = targets.find((target) => target.type === 'page');
    const session = await DevToolsSession.connect(page.webSocketDebuggerUrl);
    return {
      session,
      close: async () => {
        await close(session);
        session.close();
      },
    };
  } catch (error) {
    await close();
    throw error;
  }
}
