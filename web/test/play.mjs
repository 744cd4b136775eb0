// Plays the web build (build/web/) in headless chromium, end to end, through the page's console
// report (?report): "Read terms" opens the terms address in a new tab, a tap on the Accept
// button (found where it is drawn) accepts them, holding the mouse on the canvas walks the squad
// until the win popup opens, a click on Next (where it is drawn) loads the next level; a reload
// must find the saved level index in the browser's storage; and a screenshot of the level's
// start is compared, coarsely, with the native game's picture of the same moment.
//
// usage: node play.mjs WEB_DIR NATIVE_GAME WORK_DIR
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [webDir, nativeGame, workDir] = process.argv.slice(2);
const WIDTH = 540, HEIGHT = 960;
const GREEN = [76, 175, 80];  // Accept and Next buttons (content/Popups/LicensePopup.json, WinPopup.json)
const READ_TERMS = [62, 82, 119];  // the terms popup's "Read terms" button
// Mean difference of the two pictures shrunk to 27 x 48 cells, as a share of full scale. The same
// frame drawn by chromium's software WebGL and by the native game differs by about 0.05% (only
// the level number and the coins in the HUD differ); the limit leaves room for a GPU's own
// rounding, shadows and edges, well below what another popup or another level changes.
const LAYOUT_LIMIT = 0.04;

function fail(message) {
  console.error(`web test: FAILED: ${message}`);
  process.exit(1);
}
const log = (message) => console.log(`web test: ${message}`);

async function waitFor(what, seconds, check, interval = 250) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const value = await check();
    if (value) return value;
    await new Promise((r) => setTimeout(r, interval));
  }
  fail(`timed out after ${seconds} s waiting for ${what}`);
}

// --- a static server on 127.0.0.1 -----------------------------------------------------------
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// --- pictures ---------------------------------------------------------------------------------
// 8-bit RGB or RGBA, not interlaced: what the game and chromium write.
function decodePng(bytes) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos), type = bytes.toString("ascii", pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error("unsupported PNG");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  return { width, height, rgb: (x, y) => { const i = y * stride + x * channels; return [pixels[i], pixels[i + 1], pixels[i + 2]]; } };
}

// Where the pixels of `colour` lie (CSS pixels at scale 1): their median, which stray pixels of a
// similar shade elsewhere (edges, text) do not move off the button; null when too few match.
function findColour(picture, colour, tolerance = 14) {
  const xs = [], ys = [];
  for (let y = 0; y < picture.height; y += 2) {
    for (let x = 0; x < picture.width; x += 2) {
      const p = picture.rgb(x, y);
      if (p.every((v, k) => Math.abs(v - colour[k]) <= tolerance)) {
        xs.push(x);
        ys.push(y);
      }
    }
  }
  if (xs.length < 150) return null;
  const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
  return { x: median(xs), y: median(ys) };
}

function cells(picture, columns, rows) {
  const out = [];
  for (let row = 0; row < rows; ++row) {
    for (let column = 0; column < columns; ++column) {
      const x0 = Math.floor((column * picture.width) / columns), x1 = Math.floor(((column + 1) * picture.width) / columns);
      const y0 = Math.floor((row * picture.height) / rows), y1 = Math.floor(((row + 1) * picture.height) / rows);
      const sum = [0, 0, 0];
      for (let y = y0; y < y1; ++y) for (let x = x0; x < x1; ++x) picture.rgb(x, y).forEach((v, k) => (sum[k] += v));
      out.push(sum.map((v) => v / ((x1 - x0) * (y1 - y0))));
    }
  }
  return out;
}

function layoutDifference(a, b) {
  const ca = cells(a, 27, 48), cb = cells(b, 27, 48);
  let total = 0;
  for (let i = 0; i < ca.length; ++i) for (let k = 0; k < 3; ++k) total += Math.abs(ca[i][k] - cb[i][k]);
  return total / (ca.length * 3 * 255);
}

// --- the run ----------------------------------------------------------------------------------
const server = await serve(path.resolve(webDir));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await puppeteer.launch({
  executablePath: process.env.SQUAD_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: path.join(workDir, "profile"),  // a fresh profile: storage starts empty
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--autoplay-policy=user-gesture-required", `--window-size=${WIDTH},${HEIGHT}`],
  defaultViewport: { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1 },
});
let report = null, firstFrameMs = null;
const pageErrors = [];
try {
  const page = await browser.newPage();
  page.on("console", (message) => {
    const text = message.text();
    if (text.startsWith("squad-run report: ")) report = JSON.parse(text.slice("squad-run report: ".length));
    const first = /^squad-run: first frame after (\d+) ms/.exec(text);
    if (first) firstFrameMs = Number(first[1]);
  });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  const picture = async () => decodePng(Buffer.from(await page.screenshot({ type: "png" })));
  const clickColour = async (what, colour) => {
    const target = await waitFor(`the ${what} on the screen`, 60, async () => findColour(await picture(), colour), 500);
    log(`${what} drawn at ${target.x},${target.y}`);
    await page.mouse.click(target.x, target.y);
  };
  const tapColour = async (what, colour) => {
    const target = await waitFor(`the ${what} on the screen`, 60, async () => findColour(await picture(), colour), 500);
    log(`${what} drawn at ${target.x},${target.y}, tapped`);
    await page.touchscreen.tap(target.x, target.y);
  };

  const started = Date.now();
  await page.goto(`${base}?report&level=0`, { waitUntil: "load" });
  await waitFor("the first frame", 120, () => firstFrameMs !== null);
  log(`first frame ${firstFrameMs} ms after navigation (page load and start-up in ${Date.now() - started} ms)`);
  await waitFor("the first level", 120, () => report?.levelLoads?.length);
  // "Read terms" opens the terms-of-use address in a new tab.
  await clickColour("Read terms button", READ_TERMS);
  const tab = await browser.waitForTarget((t) => /^https?:\/\//.test(t.url()) && !t.url().startsWith(base.replace(/index\.html$/, "")),
                                          { timeout: 15000 }).catch(() => null);
  if (!tab) fail("Read terms opened no tab with an http(s) address");
  log(`the terms opened in a new tab: ${tab.url()}`);
  await (await tab.page())?.close();
  // A touch is the pointer as much as the mouse: the terms are accepted with a tap.
  await tapColour("Accept button of the terms", GREEN);
  await waitFor("the terms popup to close", 30, () =>
    report?.popups?.some((p) => p.node === "LicensePopup" && p.event === "closed"));

  // Hold the pointer on the lower half of the canvas: the squad walks to the finish.
  await page.mouse.move(WIDTH / 2, (HEIGHT * 3) / 4);
  await page.mouse.down();
  await waitFor("the win popup", 300, () => report?.popups?.some((p) => p.node === "WinPopup" && p.event === "opened"), 500);
  await page.mouse.up();
  log(`the squad walked ${report.squadTravel} m and the win popup opened`);
  if (report.squadTravel < 5) fail(`the squad walked only ${report.squadTravel} m`);

  await new Promise((r) => setTimeout(r, 2000));  // the popup springs open
  await clickColour("Next button", GREEN);
  await waitFor("the next level", 120, () => report?.levelLoads?.some((l) => l.index === 1));
  const saved = report.savedLevelIndex;
  log(`the next level loaded; saved level index ${saved}`);
  if (report.errors?.length) fail(`errors logged: ${JSON.stringify(report.errors)}`);
  await new Promise((r) => setTimeout(r, 1500));  // the last write reaches the browser's storage

  // A reload starts from the browser's storage alone (no ?level).
  report = null;
  await page.goto(`${base}?report`, { waitUntil: "load" });
  await waitFor("the level after the reload", 120, () => report?.levelLoads?.length);
  if (report.savedLevelIndex !== saved) fail(`saved level index ${report.savedLevelIndex} after the reload, ${saved} before`);
  if (report.levelLoads[0].index !== 1) fail(`level ${report.levelLoads[0].index} loaded after the reload, not 1`);
  if (report.popups.some((p) => p.node === "LicensePopup" && p.event === "opened")) fail("the terms were asked again");
  log(`after the reload: saved level index ${report.savedLevelIndex}, level ${report.levelLoads[0].name}`);

  // The level's start, beside the native game's picture of it (same save state: terms accepted, level 1).
  const loadFrame = report.levelLoads[0].frame;
  await waitFor("the level's start to settle", 60, () => report.frames >= loadFrame + 120, 250);
  const webShot = path.join(workDir, "web.png");
  fs.writeFileSync(webShot, await page.screenshot({ type: "png" }));
  const save = path.join(workDir, "native-save");
  const accept = path.join(workDir, "accept-terms.txt");
  fs.writeFileSync(accept, "10 click Canvas/Screen/Popups/LicensePopup/Content/AcceptButton\n");
  const run = (args) => spawnSync(nativeGame, args, { env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" } });
  run(["--headless", "--frames", "15", "--save-dir", save, "--input", accept]);
  const nativeShot = path.join(workDir, "native.png");
  const native = run(["--headless", "--size", `${WIDTH}x${HEIGHT}`, "--level", "1", "--save-dir", save, "--frames", "200",
                      "--screenshot", nativeShot, "--at-frame", "180"]);
  if (native.status !== 0 || !fs.existsSync(nativeShot)) fail(`the native game wrote no picture: ${native.stderr}`);
  const difference = layoutDifference(decodePng(fs.readFileSync(webShot)), decodePng(fs.readFileSync(nativeShot)));
  log(`picture beside the native one: mean difference ${(difference * 100).toFixed(2)}% (limit ${LAYOUT_LIMIT * 100}%)`);
  if (difference > LAYOUT_LIMIT) fail(`the page's picture differs from the native one (${webShot}, ${nativeShot})`);
  if (pageErrors.length) fail(`errors in the page: ${pageErrors.join("; ")}`);
  log("passed");
} finally {
  await browser.close();
  server.close();
}
