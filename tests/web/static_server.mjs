// A static file server for the page on 127.0.0.1, as tools/run_web.sh
// serves build-web/.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

const contentTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the files of directory; resolves to { url, close }.
export async function serveDirectory(directory) {
  const server = createServer((request, response) => {
    const path =
      normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname)).replace(/^\/+/, '') || 'index.html';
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
