// The web build in a real browser: headless Chromium, driven by puppeteer-core, plays the page served from
// 127.0.0.1 like a player. The first start goes through the title and the name entry to the main menu, a
// story game through its lessons, a few blocks turned by taps, the pause menu and a saved game. A reload of
// the page right after the save must find the player and the saved game (the main menu at once, and the
// story button's continue question); so must the new start that QUIT and YES make of the page.
//
// Each screen is recognised by the mean colours of a few places of the canvas, as the real-window test does:
// what those places show is measured on the same steps played headless by tandoval-run in a copy of the game
// folder, so the art can change without this test. It prints the bytes the page loaded and the time to the
// title.
//
// usage: node browser-test.mjs TANDOVAL_RUN GAME_FOLDER SITE_FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [runner, gameFolder, siteFolder] = process.argv.slice(2).map((p) => path.resolve(p));
if (!siteFolder) {
  console.error('usage: node browser-test.mjs TANDOVAL_RUN GAME_FOLDER SITE_FOLDER');
  process.exit(2);
}

// Wider than 4:3, so the canvas stands at the game's own size between black bars and the page's
// fullscreen button lies on a bar, off the picture.
const VIEW = {width: 960, height: 480, hasTouch: true};
const CANVAS = {x: (VIEW.width - 640) / 2, y: 0};
// How far a place's mean may stray from the headless run's, per channel: the headless shots widen RGB565
// to 8 bits by a shift, WebGL by scaling.
const TOLERANCE = 8;
const STEP_MS = 45000;

// Where to click, in game pixels, from the layouts in data-src (see tests/window/game-window).
const AT = {
  nameField: [215, 224],
  nameYes: [256, 287],
  story: [320, 204],
  quit: [320, 436],
  quitYes: [256, 301],
  continueBack: [320, 333],
  lessonNext: [525, 448],
  pauseButton: [110, 36],
  pauseMainMenu: [320, 345],
  leaveYes: [256, 301],
  saveYes: [256, 301],
  // Three blocks in the middle of the 8 x 6 board, turned by taps.
  blocks: [[288, 240], [352, 240], [288, 304], [416, 304]],
};

// The places each screen is checked at, [x, y, w, h] in game pixels, away from the game's pointer.
const PLACES = {
  title: [[220, 440, 200, 25], [250, 300, 140, 20]],
  names: [[340, 270, 100, 30], [206, 270, 100, 34], [306, 216, 24, 12]],
  named: [[340, 270, 100, 30], [206, 270, 100, 34], [306, 216, 24, 12]],
  menu: [[340, 185, 100, 40], [340, 357, 100, 40], [340, 415, 100, 40]],
  lesson: [[460, 432, 120, 30], [50, 432, 120, 30], [340, 270, 100, 30]],
  // The score panel's label: the conductor's talk box and a train that sets off by itself change the rest.
  play: [[364, 14, 52, 12]],
  pause: [[210, 252, 220, 36], [210, 326, 220, 36], [88, 14, 44, 44]],
  leave: [[204, 284, 104, 34], [332, 284, 104, 34], [306, 216, 24, 12], [88, 14, 44, 44]],
  save: [[204, 284, 104, 34], [332, 284, 104, 34], [306, 216, 24, 12], [88, 14, 44, 44]],
  saved: [[340, 185, 100, 40], [340, 357, 100, 40], [340, 415, 100, 40]],
  quit: [[204, 284, 104, 34], [332, 284, 104, 34], [306, 216, 24, 12], [340, 415, 100, 40]],
  kept: [[340, 185, 100, 40], [340, 357, 100, 40], [340, 415, 100, 40]],
  back: [[340, 185, 100, 40], [340, 357, 100, 40], [340, 415, 100, 40]],
  continue: [[204, 284, 104, 34], [332, 284, 104, 34], [306, 216, 24, 12], [340, 415, 100, 40]],
};
// The screens in the order the first headless run and then the second one meet them; each one's places
// must tell it from the one before.
const FIRST = ['title', 'names', 'named', 'menu', 'lesson', 'play', 'pause', 'leave', 'save', 'saved'];
const SECOND = ['title', 'kept', 'continue', 'back', 'quit'];

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tandoval-web-'));
let browser = null;
let server = null;

function fail(message) {
  throw new Error(message);
}

// --- The same steps headless: the pictures every screen is compared with. ---

function headlessShots() {
  const game = path.join(work, 'headless');
  fs.cpSync(gameFolder, game, {recursive: true});
  for (const leftover of ['profile', 'Log', 'Double.dsw'])
    fs.rmSync(path.join(game, leftover), {recursive: true, force: true});
  const shot = (name) => `wait 1\nshot ${path.join(work, name)}.png`;
  const at = (name) => AT[name].join(' ');
  const first = [
    'until-scene SCENE_TITLE 10', 'wait 2', shot('title'),
    'key RETURN', 'until-scene SCENE_SELECT_PROFILE 10', shot('names'),
    `click ${at('nameField')}`, 'type Ann', shot('named'),
    `click ${at('nameYes')}`, 'until-scene SCENE_MAIN_MENU 2', shot('menu'),
    `click ${at('story')}`, 'until-scene SCENE_HOWTOPLAY 3', shot('lesson'),
    ...[1, 2, 3].map(() => `click ${at('lessonNext')}\nwait 0.5`),
    'until-scene STD_GAMEPLAY 40', 'until-state 2 10', shot('play'),
    ...AT.blocks.map((b) => `click ${b.join(' ')}`),
    `click ${at('pauseButton')}`, 'until-state 3 1', shot('pause'),
    `click ${at('pauseMainMenu')}`, shot('leave'),
    `click ${at('leaveYes')}`, shot('save'),
    `click ${at('saveYes')}`, 'until-scene SCENE_MAIN_MENU 3', shot('saved'),
    'quit',
  ];
  const second = [
    'until-scene SCENE_TITLE 10', 'wait 2', 'key RETURN', 'until-scene SCENE_MAIN_MENU 10', shot('kept'),
    `click ${at('story')}`, shot('continue'),
    // A second after the question closes the menu's buttons have not settled yet: the shot waits them out.
    `click ${at('continueBack')}`, 'wait 2', shot('back'),
    `click ${at('quit')}`, shot('quit'),
    `click ${at('quitYes')}`, 'wait 1',
  ];
  for (const [name, steps] of [['first', first], ['second', second]]) {
    const script = path.join(work, `${name}.run`);
    fs.writeFileSync(script, steps.join('\n') + '\n');
    let output;
    try {
      output = execFileSync(runner, [script], {cwd: game, encoding: 'utf8'});
    } catch (error) {
      fail(`the ${name} steps do not play headless: ${error.stdout}${error.stderr}`);
    }
    if (output.trim().split('\n').pop() !== 'ended')
      fail(`the headless game did not end with the ${name} steps: ${output}`);
  }
  fs.rmSync(game, {recursive: true, force: true});
}

// --- Pictures: PNG files decoded by the browser itself, and the means of places of them. ---

let decoder = null;

// A page of its own that decodes PNG files into 2D canvases, where places of them are read.
async function startDecoder() {
  decoder = await browser.newPage();
  await decoder.evaluate(() => {
    window.decodePng = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context;
    };
  });
}

async function placeMeans(png, places) {
  return decoder.evaluate(async (data, places) => {
    const context = await window.decodePng(data);
    return places.map(([x, y, w, h]) => {
      const pixels = context.getImageData(x, y, w, h).data;
      const sum = [0, 0, 0];
      for (let i = 0; i < pixels.length; i += 4)
        for (let c = 0; c < 3; ++c)
          sum[c] += pixels[i + c];
      return sum.map((s) => Math.round(s / (w * h)));
    });
  }, png.toString('base64'), places);
}

const expected = {};

function near(a, b) {
  return a.every((v, c) => Math.abs(v - b[c]) <= TOLERANCE);
}

// The places of the screen that do not show what the headless picture shows there.
async function mismatches(screen, png) {
  const actual = await placeMeans(png, PLACES[screen]);
  return PLACES[screen]
    .map((place, i) => ({place, actual: actual[i], expected: expected[screen][i]}))
    .filter((m) => !near(m.actual, m.expected));
}

async function loadExpected() {
  for (const screen of new Set([...FIRST, ...SECOND]))
    expected[screen] = await placeMeans(fs.readFileSync(path.join(work, `${screen}.png`)), PLACES[screen]);
  for (const order of [FIRST, SECOND]) {
    for (let i = 1; i < order.length; ++i) {
      const before = fs.readFileSync(path.join(work, `${order[i - 1]}.png`));
      if ((await mismatches(order[i], before)).length === 0)
        fail(`the places of ${order[i]} cannot tell it from ${order[i - 1]}`);
    }
  }
}

// --- The page, served from 127.0.0.1. ---

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

function serve() {
  return new Promise((resolve) => {
    server = http.createServer((request, response) => {
      const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      const file = path.join(siteFolder, name === '/' ? 'index.html' : name);
      if (!file.startsWith(siteFolder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': fs.statSync(file).size,
      });
      fs.createReadStream(file).pipe(response);
    });
    server.listen(0, '127.0.0.1', () => resolve(`http://127.0.0.1:${server.address().port}/`));
  });
}

function chromium() {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate))
        return candidate;
    }
  }
  fail('no chromium on PATH');
}

let page = null;
let started = 0;

async function canvasShot() {
  return page.screenshot({clip: {x: CANVAS.x, y: CANVAS.y, width: 640, height: 480}});
}

async function appears(screen, ms) {
  const deadline = Date.now() + ms;
  for (;;) {
    const png = await canvasShot();
    const wrong = await mismatches(screen, png);
    if (wrong.length === 0)
      return null;
    if (Date.now() > deadline) {
      fs.writeFileSync(path.join(work, `browser-${screen}.png`), png);
      return wrong;
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function awaitScreen(screen, ms = STEP_MS) {
  const wrong = await appears(screen, ms);
  if (wrong) {
    const lines = wrong.map(
      (m) => `  ${screen} at ${m.place.join(' ')}: ${m.actual.join(' ')}, not ${m.expected.join(' ')}`);
    fail(`the page does not show ${screen} within ${ms / 1000} s:\n${lines.join('\n')}`);
  }
  console.log(`${((Date.now() - started) / 1000).toFixed(1)} s: ${screen}`);
}

// Waits for the screen, lets its animations settle, and makes sure it is still there.
async function settled(screen, ms) {
  await awaitScreen(screen, ms);
  await new Promise((r) => setTimeout(r, 1000));
  await awaitScreen(screen, 5000);
}

// A click at a player's pace: the game takes a field's focus in the frame after the click, so keys typed
// within the same frame would go nowhere.
async function click([x, y]) {
  await page.mouse.click(CANVAS.x + x + 0.5, CANVAS.y + y + 0.5, {delay: 50});
  await new Promise((r) => setTimeout(r, 250));
}

async function tap([x, y]) {
  await page.touchscreen.tap(CANVAS.x + x + 0.5, CANVAS.y + y + 0.5);
  await new Promise((r) => setTimeout(r, 250));
}

// The share of the pixels around a point (a block's inside) that differ between two shots.
async function changedShare(before, after, [x, y]) {
  return decoder.evaluate(async (shots, x, y) => {
    const pixels = [];
    for (const data of shots)
      pixels.push((await window.decodePng(data)).getImageData(x - 24, y - 24, 48, 48).data);
    let changed = 0;
    for (let i = 0; i < pixels[0].length; i += 4) {
      if ([0, 1, 2].some((c) => Math.abs(pixels[0][i + c] - pixels[1][i + c]) > 24))
        ++changed;
    }
    return changed / (pixels[0].length / 4);
  }, [before.toString('base64'), after.toString('base64')], x, y);
}

// A tap on a block, as on a touch screen; true when the block shows other pixels after it. The pointer rests
// on the block before the first shot, so that its highlight is in both shots and only the turn tells them
// apart.
async function tapTurns(block) {
  await page.mouse.move(CANVAS.x + block[0] + 0.5, CANVAS.y + block[1] + 0.5);
  await new Promise((r) => setTimeout(r, 500));
  const before = await canvasShot();
  await tap(block);
  // The quarter turn is animated.
  await new Promise((r) => setTimeout(r, 500));
  return (await changedShare(before, await canvasShot(), block)) > 0.1;
}

// Taps on blocks until one is seen to turn: the level's introduction takes no turns, and a crossing looks
// the same after a quarter turn.
async function tapBlocks() {
  const deadline = Date.now() + STEP_MS;
  for (;;) {
    for (const block of AT.blocks) {
      if (await tapTurns(block))
        return;
    }
    if (Date.now() > deadline)
      fail('no tap on the blocks at ' + AT.blocks.map((b) => b.join(' ')).join(', ') + ' turns one');
  }
}

async function audioState() {
  return page.evaluate(
    () => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

// The title, skipped with Return, goes straight to the main menu of the player last seen, whose story
// button asks whether to continue the saved game.
async function foundAgain(how) {
  await settled('title');
  await page.keyboard.press('Enter');
  await settled('kept');
  await click(AT.story);
  await settled('continue');
  console.log(`the player and the continue question are there ${how}`);
}

async function play(url) {
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    `--user-data-dir=${path.join(work, 'chromium')}`,
    `--window-size=${VIEW.width},${VIEW.height}`];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0)
    args.unshift('--no-sandbox');
  browser = await puppeteer.launch({executablePath: chromium(), headless: true, args});
  await startDecoder();
  await loadExpected();

  page = await browser.newPage();
  await page.setViewport(VIEW);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error')
      errors.push(`${message.text()} ${message.location().url || ''}`);
  });
  let bytes = 0;
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  client.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });

  started = Date.now();
  await page.goto(url);
  await awaitScreen('title');
  const toTitle = Date.now() - started;
  const seconds = (toTitle / 1000).toFixed(1);
  console.log(`the page loaded ${bytes} bytes; the title showed ${seconds} s after the start`);
  await new Promise((r) => setTimeout(r, 1000));

  // The first start: the title, skipped with Return, which also lets the sound start.
  await page.keyboard.press('Enter');
  await settled('names');
  const audio = await audioState();
  if (audio !== 'running')
    fail(`the sound is ${audio} after the first key`);
  await click(AT.nameField);
  await page.keyboard.type('Ann', {delay: 50});
  await settled('named');
  await click(AT.nameYes);
  await settled('menu');

  // A story game through its lessons; blocks turned; paused and saved on the way to the main menu.
  await click(AT.story);
  await settled('lesson');
  for (let i = 0; i < 3; ++i) {
    await click(AT.lessonNext);
    await new Promise((r) => setTimeout(r, 500));
  }
  await settled('play', 60000);
  await tapBlocks();
  // The pause button works once the level's introduction is over; until then a click is not taken.
  const deadline = Date.now() + STEP_MS;
  for (;;) {
    await click(AT.pauseButton);
    if (!(await appears('pause', 3000)))
      break;
    if (Date.now() > deadline)
      await awaitScreen('pause', 1);
  }
  await settled('pause');
  await click(AT.pauseMainMenu);
  await settled('leave');
  await click(AT.leaveYes);
  await settled('save');
  await click(AT.saveYes);
  await settled('saved');

  // A reload right after the save, then QUIT and YES, which start the page again at its title: both times
  // the player and the saved game are there.
  await page.reload();
  await foundAgain('after a reload');
  await click(AT.continueBack);
  await settled('back');
  await click(AT.quit);
  await settled('quit');
  await click(AT.quitYes);
  await foundAgain('after QUIT');
  if (errors.length)
    fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
}

let status = 0;
try {
  headlessShots();
  await play(await serve());
  console.log(`the game played in Chromium for ${((Date.now() - started) / 1000).toFixed(0)} s`);
} catch (error) {
  console.error(`FAIL: ${error.message}`);
  console.error(`the shots are kept in ${work}`);
  status = 1;
} finally {
  if (browser)
    await browser.close();
  if (server)
    server.close();
}
if (status === 0)
  fs.rmSync(work, {recursive: true, force: true});
process.exit(status);
