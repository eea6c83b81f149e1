// The real game in headless Chromium on a phone's viewport (412 x 915 CSS pixels at
// device scale 2, touch): the canvas fills the viewport at twice its CSS size, the whole
// level list is on screen and level 1 starts from a tap on its button, the whole booster
// bar is on screen and a booster's page opens and closes by taps, a swap that makes a line
// is dragged with the mouse and another with a finger (Chrome DevTools touch events), and
// each costs one move and scores. Then the viewport turns to 915 x 412 and grows to a
// tablet's 1280 x 800 at scale 1: the bar is whole and answers taps again, and the play goes on. A
// screenshot of the board is saved. The page's chipfall_state() gives the state --dump
// would write.
//   node tools/web/browser-test.mjs BUILD_DIR SCREENSHOT.png   (NODE_PATH: puppeteer-core)
import {createRequire} from 'node:module';
import fs from 'node:fs';
import {serve} from './serve.mjs';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
const [dir, shotPath] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

function fail(message) {
  throw new Error(message);
}

const server = await serve(dir);
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: 'new',
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
});
const problems = [];
try {
  const page = await browser.newPage();
  await page.setViewport({width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  // Browser errors, and the game's log lines (its standard error, as warnings) that say error.
  page.on('console', (m) => {
    if (m.type() === 'error' || (m.type() === 'warning' && /error/i.test(m.text())))
      problems.push('console: ' + m.text());
  });
  const port = server.address().port;
  await page.goto(`http://127.0.0.1:${port}/chipfall.html?args=play%20--seed%201%20--lang%20zh`);

  const state = async () =>
    JSON.parse(await page.evaluate(() => (window.Module && Module.calledRun ?
                                           Module.ccall('chipfall_state', 'string', [], []) : '{}')));
  const waitFor = async (what, test, seconds = 20) => {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const s = await state();
      if (test(s)) return s;
      if (Date.now() > until) fail(`timed out waiting for ${what}; last state: ${JSON.stringify(s).slice(0, 600)}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  // Canvas pixels (origin bottom-left) to page points; measured again after a resize.
  const measureCanvas = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height],
            viewport: [innerWidth, innerHeight], ratio: devicePixelRatio};
  });
  let canvas = await measureCanvas();
  const toPage = (s, x, y) => ({
    x: canvas.left + x * canvas.width / s.camera.screen[0],
    y: canvas.top + (s.camera.screen[1] - y) * canvas.height / s.camera.screen[1],
  });
  const worldToPage = (s, p) => {
    const [w, h] = s.camera.screen;
    const ppu = h / (2 * s.camera.orthographicSize);
    return toPage(s, w / 2 + (p[0] - s.camera.position[0]) * ppu, h / 2 + (p[1] - s.camera.position[1]) * ppu);
  };

  // The canvas covers the viewport, its backing store at devicePixelRatio, and the game
  // draws at that size.
  const fills = async (s) => {
    canvas = await measureCanvas();
    const [vw, vh] = canvas.viewport;
    if (canvas.left !== 0 || canvas.top !== 0 || canvas.width !== vw || canvas.height !== vh)
      fail(`the canvas ${JSON.stringify(canvas)} does not fill the viewport`);
    const want = [Math.round(vw * canvas.ratio), Math.round(vh * canvas.ratio)];
    if (canvas.pixels[0] !== want[0] || canvas.pixels[1] !== want[1])
      fail(`the canvas has ${canvas.pixels} pixels, not ${want}`);
    if (s.camera.screen[0] !== want[0] || s.camera.screen[1] !== want[1])
      fail(`the game draws at ${s.camera.screen}, not ${want}`);
  };
  // Every named button drawn whole on the screen (once a panel's show clip has ended).
  const inside = (s, b) => b.x >= 0 && b.y >= 0 && b.x + b.w <= s.camera.screen[0] + 0.5 &&
    b.y + b.h <= s.camera.screen[1] + 0.5;
  const shown = (s, name) => (s.buttons || []).some((b) => b.name === name && inside(s, b));
  const whole = (s, names) => {
    for (const name of names) {
      const b = s.buttons.find((x) => x.name === name);
      if (!b) fail(`no button ${name} on screen; buttons: ${s.buttons.map((x) => x.name)}`);
      if (!inside(s, b)) fail(`button ${name} (${b.x}, ${b.y} ${b.w}x${b.h}) is cut by the ${s.camera.screen} screen`);
    }
  };
  const tap = async (s, name) => {
    const b = s.buttons.find((x) => x.name === name);
    const p = toPage(s, b.x + b.w / 2, b.y + b.h / 2);
    await page.touchscreen.tap(p.x, p.y);
  };
  // The level list's buttons that take a press on a fresh start (the other levels are locked).
  const levels = ['1', 'NextPage', 'SettingsButton'];
  const bar = ['PauseButton', 'Cut', 'Finger', 'FreeBombs', 'Shake', 'Switch'];
  // A booster's page opens from its button and closes from its Cancel, both by taps.
  const boosterPage = async (s) => {
    await tap(s, 'Cut');
    const open = await waitFor('the Cut page', (x) => x.boosters && x.boosters.page === 'BoosterCut' &&
                               shown(x, 'Cancel'));
    await tap(open, 'Cancel');
    return waitFor('the Cut page closed', (x) => x.boosters && x.boosters.page === null &&
                   bar.every((n) => shown(x, n)));
  };

  // The level list, whole, and level 1 from a tap on its button.
  const list = await waitFor('the level list', (s) => levels.every((n) => shown(s, n)));
  if (!list.camera) fail('the state has no camera');
  await fills(list);
  whole(list, list.buttons.map((b) => b.name));
  await tap(list, '1');

  const resting = (s) => s.session && s.session.isPlaying && s.session.gravity === 0 && s.session.matching === 0 &&
    s.session.animate === 0 && (s.cells || []).every((c) => !c.chip || !c.chip.move);
  // Resting is not yet settled: the turn loop looks for lines only once the board has
  // stood still for a tenth of a second (and a frame may be a third), so a line that a
  // refill made can still wait on a resting board, and a swap there would meet its
  // cascade, which the game rightly refuses. Settled: resting, with the same score,
  // moves and chips, for half a second of game time.
  const settleSeconds = 0.5;
  const settled = (test) => {
    let since = null;
    return (s) => {
      if (!resting(s) || !test(s)) {
        since = null;
        return false;
      }
      const key = JSON.stringify([s.session.score, s.session.movesCount,
                                  (s.cells || []).map((c) => c.chip && [c.chip.chipType, c.chip.id])]);
      if (!since || since.key !== key) since = {key, time: s.time};
      return s.time - since.time >= settleSeconds;
    };
  };
  let board = await waitFor('level 1 on a settled board', settled((s) => s.frame > 150));
  whole(board, bar);
  board = await boosterPage(board);
  board = await waitFor('level 1 on a settled board', settled((s) => s.frame > board.frame));
  const startMoves = board.session.movesCount;

  // A swap of two neighbouring plain chips that lines up three.
  const findSwap = (s) => {
    const key = (x, y) => `${x},${y}`;
    const cells = new Map(s.cells.map((c) => [key(c.x, c.y), c]));
    const colour = (x, y, swap) => {
      const k = swap && swap.has(key(x, y)) ? swap.get(key(x, y)) : key(x, y);
      const c = cells.get(k);
      return c && c.chip && c.chip.chipType === 'SimpleChip' ? c.chip.id : -1;
    };
    const line = (x, y, swap) => {
      const id = colour(x, y, swap);
      if (id < 0) return false;
      for (const [dx, dy] of [[1, 0], [0, 1]]) {
        let run = 1;
        for (let k = 1; colour(x + dx * k, y + dy * k, swap) === id; ++k) ++run;
        for (let k = 1; colour(x - dx * k, y - dy * k, swap) === id; ++k) ++run;
        if (run >= 3) return true;
      }
      return false;
    };
    for (const c of s.cells) {
      for (const [side, dx, dy] of [['Right', 1, 0], ['Top', 0, 1]]) {
        const n = cells.get(key(c.x + dx, c.y + dy));
        if (!n || c.walls[side] || colour(c.x, c.y) < 0 || colour(n.x, n.y) < 0) continue;
        const swap = new Map([[key(c.x, c.y), key(n.x, n.y)], [key(n.x, n.y), key(c.x, c.y)]]);
        if (line(c.x, c.y, swap) || line(n.x, n.y, swap)) return [c, n];
      }
    }
    fail('no swap makes a line on this board');
  };
  const swapped = async (what, before) => {
    const after = await waitFor(what, settled((s) => s.session.movesCount < before.session.movesCount));
    if (after.session.movesCount !== before.session.movesCount - 1)
      fail(`${what}: ${before.session.movesCount - after.session.movesCount} moves spent, not 1`);
    if (!(after.session.score > before.session.score)) fail(`${what}: the score stayed ${after.session.score}`);
    console.log(`${what}: moves ${after.session.movesCount}, score ${after.session.score}`);
    return after;
  };

  // With the mouse.
  let [a, b] = findSwap(board);
  let from = worldToPage(board, a.position);
  let to = worldToPage(board, b.position);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, {steps: 6});
  await page.mouse.up();
  board = await swapped('mouse swap', board);

  // With a finger.
  [a, b] = findSwap(board);
  from = worldToPage(board, a.position);
  to = worldToPage(board, b.position);
  const cdp = await page.target().createCDPSession();
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
                                      {type, touchPoints: p ? [{x: Math.round(p.x), y: Math.round(p.y)}] : []});
  await touch('touchStart', from);
  for (let k = 1; k <= 6; ++k) {
    await new Promise((r) => setTimeout(r, 20));
    await touch('touchMove', {x: from.x + (to.x - from.x) * k / 6, y: from.y + (to.y - from.y) * k / 6});
  }
  await touch('touchEnd');
  board = await swapped('touch swap', board);
  if (board.session.movesCount !== startMoves - 2) fail(`moves left ${board.session.movesCount}, not ${startMoves - 2}`);

  // Turned, then a desktop window: laid out again at once, the play where it was.
  for (const view of [{width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
                      // isMobile and hasTouch stay: changing either reloads the page.
                      {width: 1280, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true}]) {
    const want = [view.width * view.deviceScaleFactor, view.height * view.deviceScaleFactor];
    await page.setViewport(view);
    const turned = await waitFor(`the game at ${want}`, (s) => s.camera && s.camera.screen[0] === want[0] &&
                                 s.camera.screen[1] === want[1] && bar.every((n) => shown(s, n)));
    await fills(turned);
    whole(turned, bar);
    if (turned.session.movesCount !== board.session.movesCount || turned.session.score !== board.session.score)
      fail(`the resize changed the play: ${JSON.stringify(turned.session)}`);
    await boosterPage(turned);
    console.log(`laid out again at ${view.width}x${view.height} (scale ${view.deviceScaleFactor})`);
  }

  await page.screenshot({path: shotPath});
  if (fs.statSync(shotPath).size < 20000) fail(`the screenshot ${shotPath} is nearly empty`);
  if (problems.length) fail(problems.join('\n'));
  console.log(`browser test passed; screenshot ${shotPath}`);
} finally {
  await browser.close();
  server.close();
}
