// The web page in a real browser: headless Chromium loads the served page,
// sees the title, starts a game, sees the world's card and then play, walks
// PIPSA right, scores, loses every life to her own stones, and finds the best
// score kept after the tab is closed and the page opened again. Then a run
// named in the page's address plays as recorded to its end lines, and runs
// that cannot be had, are no runs or lie on another site are refused in words.
//   node browser_test.mjs SITE_DIR PLAYWRIGHT_DIR OUT_DIR
// With KOBLE_WEB_FIGURES=1 it also measures the frame rate and how busy the
// page's main thread is in play.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const [site, playwrightDir, outDir] = process.argv.slice(2);
const {chromium} = createRequire(path.join(path.resolve(playwrightDir), 'package.json'))('playwright-core');
const here = path.dirname(fileURLToPath(import.meta.url));
const Title = 10, WorldIntro = 98, Play = 100;

let passes = 0, failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++;
  else failures++;
  return ok;
}

function startServer(folder) {
  const server = spawn(process.execPath, [path.join(here, '../../programs/web/serve.mjs'), folder, '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(chunk));
      if (m) resolve({server, url: m[1]});
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// Before the page's own scripts: note when the title is first shown.
function watchForTitle() {
  const look = () => {
    const m = window.Module;
    // The query answers once the game has started.
    if (m && m.calledRun && JSON.parse(m.UTF8ToString(m._KobleGameState())).scene === 10) {
      window.titleShownAt = performance.now();
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// A game controller as the Gamepad API shows one, standing in for a real pad:
// window.testPad.connect() plugs it in, press(button, down) works a button.
function standInPad() {
  const pad = {id: 'Stand-in pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
               timestamp: 1, axes: [0, 0, 0, 0], buttons: []};
  for (let i = 0; i < 17; i++) pad.buttons.push({pressed: false, touched: false, value: 0});
  let plugged = false;
  navigator.getGamepads = () => (plugged ? [pad] : []);
  window.testPad = {
    connect() {
      plugged = true;
      const e = new Event('gamepadconnected');
      e.gamepad = pad;
      window.dispatchEvent(e);
    },
    press(button, down) {
      pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
      pad.timestamp++;
    },
  };
}

const state = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._KobleGameState())));

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let s = await state(page);
  while (!test(s) && Date.now() < end) {
    await page.waitForTimeout(50);
    s = await state(page);
  }
  check(test(s), what);
  return s;
}

// The canvas as the player sees it, and a count of its pixels: black, white,
// PIPSA's rose, and rose inside the box she is drawn in. Places are in the
// game's 512 by 448 pixels.
async function look(page, name, heroine) {
  const png = await page.locator('#canvas').screenshot({path: path.join(outDir, `${name}.png`)});
  return page.evaluate(async ([data, box]) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const scale = image.width / 512;
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, image.width, image.height).data;
    const near = (i, r, gr, b) => Math.abs(px[i] - r) < 24 && Math.abs(px[i + 1] - gr) < 24 && Math.abs(px[i + 2] - b) < 24;
    const counts = {all: image.width * image.height, black: 0, white: 0, rose: 0, roseInBox: 0};
    for (let y = 0; y < image.height; y++) {
      for (let x = 0; x < image.width; x++) {
        const i = (y * image.width + x) * 4;
        if (px[i] < 16 && px[i + 1] < 16 && px[i + 2] < 16) counts.black++;
        if (px[i] > 235 && px[i + 1] > 235 && px[i + 2] > 220) counts.white++;
        if (near(i, 0xe7, 0x00, 0x5a)) {
          counts.rose++;
          if (box && Math.abs(x / scale - box.x) <= 20 && Math.abs(y / scale - box.y) <= 20) counts.roseInBox++;
        }
      }
    }
    return counts;
  }, [png.toString('base64'), heroine ? {x: heroine.screenX, y: heroine.screenY} : null]);
}

async function press(page, key, ms) {
  await page.keyboard.down(key);
  await page.waitForTimeout(ms);
  await page.keyboard.up(key);
}

// Main-thread busy share and frame rates over a few seconds of play.
async function measure(page, client, seconds) {
  const metric = async () => {
    const {metrics} = await client.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const before = await metric();
  const s0 = await state(page);
  const refreshes = await page.evaluate((ms) => new Promise((resolve) => {
    let n = 0;
    const end = performance.now() + ms;
    const tick = () => (performance.now() < end ? (n++, requestAnimationFrame(tick)) : resolve(n));
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const after = await metric();
  const s1 = await state(page);
  const wall = after.Timestamp - before.Timestamp;
  console.log(`figures: ${(refreshes / seconds).toFixed(1)} refreshes/s, ` +
              `${((s1.frames - s0.frames) / wall).toFixed(1)} game frames/s, main thread busy ` +
              `${(100 * (after.TaskDuration - before.TaskDuration) / wall).toFixed(1)} % ` +
              `(script ${(100 * (after.ScriptDuration - before.ScriptDuration) / wall).toFixed(1)} %)`);
}

async function openGame(context, url) {
  const page = await context.newPage();
  await page.addInitScript(watchForTitle);
  await page.addInitScript(standInPad);
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') pageErrors.push(m.text());
  });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.titleShownAt !== undefined, null, {timeout: 30000});
  const shownAt = await page.evaluate(() => window.titleShownAt);
  console.log(`figures: title shown ${(shownAt / 1000).toFixed(2)} s after navigation ` +
              `(${((Date.now() - started) / 1000).toFixed(2)} s seen from here)`);
  return {page, pageErrors};
}

// The page's site with a folder of runs beside it, as a board serves the
// page and its runs from one site: the built files linked, the runs copied.
function siteWithRuns() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'koble-pipsa-watch-'));
  for (const f of fs.readdirSync(site)) fs.symlinkSync(path.resolve(site, f), path.join(folder, f));
  fs.mkdirSync(path.join(folder, 'runs'));
  fs.copyFileSync(path.join(here, '../replays/heroine_first_steps.txt'), path.join(folder, 'runs/first-steps.txt'));
  fs.writeFileSync(path.join(folder, 'runs/not-a-run.txt'), 'KOBLE PIPSA\nthese are no controls\n');
  return folder;
}

// A run in the address plays as recorded, to the end its end lines name,
// and leaves the player's best score as it was; the ones the page cannot
// play are refused in plain words.
async function watchRuns(context, url, best) {
  const run = fs.readFileSync(path.join(here, '../replays/heroine_first_steps.txt'), 'utf8');
  const frames = Number(/^end frame (\d+)$/m.exec(run)[1]);
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(String(e)));
  await page.goto(url + '?run=runs/first-steps.txt');
  await page.waitForFunction(() => window.Module && Module.calledRun, null, {timeout: 30000});
  let s = await state(page);
  check(s.watching === 1 && s.watchFrames === frames, `the page watches the run of ${s.watchFrames} frames`);
  s = await waitFor(page, 'the watched run reaches play', (s) => s.scene === Play && s.frames > 300, 60);
  const playing = await look(page, 'watching');
  check(playing.black < playing.all * 0.5, 'the watched run\'s stage fills the canvas');
  s = await waitFor(page, 'the watched run plays to its end', (s) => s.watchEnded === 1, 120);
  check(s.watchAsRecorded === 1 && s.frames === frames,
        `it ends where its end lines say, at frame ${s.frames} of ${frames}, in scene ${s.scene}`);
  await page.waitForTimeout(300);
  check((await state(page)).frames === frames, 'and stops there');
  const said = await page.locator('#watch').innerText();
  check(/ended where it says/.test(said), `the page says so: ${said}`);
  // Stopped, the picture is the last frame's.
  const stopped = await look(page, 'watched-to-its-end', s);
  check(stopped.roseInBox > 20, `PIPSA is drawn where the run left her (${s.screenX}, ${s.screenY})`);
  const kept = await page.evaluate(() => Module.savesStored);
  check(s.topScore === 0 && kept === 0, `the watched run keeps no best score (${s.topScore}, ${kept} stored)`);
  check(pageErrors.length === 0, `no errors in the watching page ${pageErrors.join('; ')}`);
  await page.close();

  // The player's own best score is still the one she made.
  const again = await context.newPage();
  await again.goto(url);
  await again.waitForFunction(() => window.Module && Module.calledRun, null, {timeout: 30000});
  check((await state(again)).topScore === best, `the player's best score is still ${best}`);
  await again.close();

  const refusals = [
    ['runs/missing.txt', /cannot be had: the site answered 404/],
    ['runs/not-a-run.txt', /is no run this game can play: line 1/],
    ['http://example.invalid/run.txt', /is on another site/],
    ['//example.invalid/run.txt', /is on another site/],
  ];
  for (const [named, reason] of refusals) {
    const refused = await context.newPage();
    await refused.goto(url + '?run=' + encodeURIComponent(named));
    await refused.locator('#problem').waitFor({state: 'visible', timeout: 30000}).catch(() => {});
    const text = await refused.locator('#problem').isVisible() ? await refused.locator('#problem').innerText() : '';
    check(reason.test(text) && !await refused.locator('#stage').isVisible(), `${named} is refused: ${text}`);
    await refused.close();
  }
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  // Served with a folder of runs beside the page, as a board serves them.
  const served = siteWithRuns();
  const {server, url} = await startServer(served);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'koble-pipsa-browser-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    // Room for the picture at twice its size.
    viewport: {width: 1400, height: 1000},
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--enable-unsafe-swiftshader'],
  });
  try {
    // What the page fetches, asked of the server by HEAD so the sizes are as sent.
    const files = ['index.html', 'koble-pipsa.js', 'koble-pipsa.wasm', 'koble-pipsa.data', 'koble-pipsa-sounds.js',
                   'koble-pipsa-sounds.wasm'];
    let sent = 0, whole = 0;
    for (const f of files) {
      const packed = await fetch(url + f, {method: 'HEAD', headers: {'Accept-Encoding': 'gzip'}});
      const plain = await fetch(url + f, {method: 'HEAD', headers: {'Accept-Encoding': 'identity'}});
      check(packed.ok, `the server has ${f}`);
      sent += Number(packed.headers.get('content-length'));
      whole += Number(plain.headers.get('content-length'));
    }
    console.log(`figures: the page sends ${(sent / 1e6).toFixed(2)} MB compressed (${(whole / 1e6).toFixed(2)} MB unpacked)`);
    check(sent <= 8e6, 'the whole page is sent in at most 8 MB');

    let {page, pageErrors} = await openGame(context, url);
    check(await page.evaluate(() => window.soundsFrom) === 'composer', 'a first visit composes the sounds');
    const shown = await page.evaluate(() => document.getElementById('canvas').style.width);
    check(shown === '1024px', `the picture is shown at the largest whole multiple that fits (${shown})`);
    const title = await look(page, 'title');
    check(title.black < title.all * 0.5 && title.white > 200, 'the title picture and its text are on the canvas');

    const silent = await page.evaluate(() => Module.SDL2.audioContext.state);
    check(silent === 'suspended', `the page waits for a key or click to make sound (${silent})`);
    await press(page, 'KeyW', 120);
    const sounding = await page.evaluate(() => Module.SDL2.audioContext.state);
    check(sounding === 'running', `the first key starts the sound (${sounding})`);
    await waitFor(page, 'start shows the world card', (s) => s.scene === WorldIntro, 10);
    const card = await look(page, 'card');
    check(card.black > card.all * 0.8 && card.white > 100, 'the world card is white text on black');

    let s = await waitFor(page, 'the card gives way to play', (s) => s.scene === Play, 10);
    await page.waitForTimeout(300);
    s = await state(page);
    const play = await look(page, 'play', s);
    check(play.black < play.all * 0.5, 'play fills the canvas with the stage');
    check(play.roseInBox > 20, `PIPSA is drawn where the game says she is (${s.screenX}, ${s.screenY})`);

    const startX = s.x;
    await page.keyboard.down('ArrowRight');
    await page.waitForTimeout(1500);
    if (process.env.KOBLE_WEB_FIGURES) {
      const client = await context.newCDPSession(page);
      await client.send('Performance.enable');
      await measure(page, client, 5);
    }
    s = await state(page);
    check(s.x > startX + 50, `walking right takes her from x ${startX.toFixed(1)} to ${s.x.toFixed(1)}`);
    const walked = await look(page, 'walked', s);
    check(walked.roseInBox > 20, `she is drawn where she has walked to (${s.screenX}, ${s.screenY})`);

    // Jumping at the first wall her stones break a brick.
    await page.keyboard.down('KeyX');
    const scoreBy = Date.now() + 30000;
    while ((s = await state(page)).score === 0 && Date.now() < scoreBy) await press(page, 'KeyZ', 250);
    await page.keyboard.up('KeyX');
    await page.keyboard.up('ArrowRight');
    const score = s.score;
    check(score > 0, `she scores (${score})`);

    // Then she stands under her own stones until every life is gone.
    const overBy = Date.now() + 150000;
    while (s.missState !== 2 && Date.now() < overBy) {
      s = await state(page);
      if (s.scene === Play && s.missState === 0) {
        const lives = s.lives;
        await press(page, 'KeyZ', 150);
        const lostBy = Date.now() + 8000;
        while ((s = await state(page)).lives === lives && s.missState === 0 && Date.now() < lostBy)
          await page.waitForTimeout(100);
      }
      await page.waitForTimeout(100);
    }
    check(s.missState === 2, 'every life lost ends the game');
    // Her stones may have broken more while she stood under them.
    const final = s.score;
    check(final >= score, `the score stands at ${final}`);
    s = await waitFor(page, 'the best score is the game\'s score', (s) => s.topScore === final, 30);
    await page.waitForFunction(() => Module.savesStored > 0, null, {timeout: 30000});
    // What the browser's storage holds: the file's 4 bytes, lowest first, and no half-written file beside it.
    const stored = await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/save');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const files = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
        const keys = files.getAllKeys();
        const file = files.get('/save/SaveData.dat');
        file.onsuccess = () => resolve({keys: keys.result, bytes: Array.from(file.result ? file.result.contents : [])});
      };
    }));
    const kept = stored.bytes.length === 4 ? new DataView(Uint8Array.from(stored.bytes).buffer).getInt32(0, true) : NaN;
    check(kept === final && !stored.keys.some((k) => k.endsWith('.new')),
          `the browser's storage holds the 4 bytes of ${kept} (${stored.keys.join(', ')})`);
    check(pageErrors.length === 0, `no errors in the page ${pageErrors.join('; ')}`);
    await page.close();

    ({page, pageErrors} = await openGame(context, url));
    check(await page.evaluate(() => window.soundsFrom) === 'cache', 'a later visit takes the composed sounds kept');
    s = await state(page);
    check(s.topScore === final, `opened again, the title keeps the best score (${s.topScore})`);
    await look(page, 'title-again');

    // A game controller's Start starts the game.
    await page.evaluate(() => window.testPad.connect());
    await page.waitForTimeout(200);
    await page.evaluate(() => window.testPad.press(9, true));
    await page.waitForTimeout(200);
    await page.evaluate(() => window.testPad.press(9, false));
    await waitFor(page, 'a game controller\'s Start starts the game', (s) => s.scene === WorldIntro, 10);

    // The full-screen button fills the screen, and the picture stays a whole multiple.
    await page.click('#full');
    await page.waitForTimeout(500);
    const full = await page.evaluate(() => [document.fullscreenElement && document.fullscreenElement.id,
                                            parseFloat(document.getElementById('canvas').style.width)]);
    check(full[0] === 'stage' && full[1] % 512 === 0, `the full-screen button fills the screen (${full})`);
    await page.close();

    await watchRuns(context, url, final);

    // Without WebAssembly the page says so; without WebGL the game still plays.
    const bare = await context.newPage();
    await bare.addInitScript(() => delete window.WebAssembly);
    await bare.goto(url);
    const said = await bare.locator('#problem').innerText();
    check(/WebAssembly/.test(said) && await bare.locator('#problem').isVisible(),
          `without WebAssembly the page says: ${said}`);
    await bare.close();
    const plain = await context.newPage();
    await plain.addInitScript(watchForTitle);
    await plain.addInitScript(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
      };
    });
    await plain.goto(url);
    await plain.waitForFunction(() => window.titleShownAt !== undefined, null, {timeout: 30000});
    check((await state(plain)).scene === Title, 'without WebGL the game still reaches its title');
    await plain.close();
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
    fs.rmSync(served, {recursive: true, force: true});
  }
  console.log(`browser: ${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.log(`FAIL ${e.stack || e}`);
  console.log(`browser: ${passes} passed, ${failures + 1} failed`);
  process.exit(1);
});
