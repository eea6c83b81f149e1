// The page's address gives the game only --lang and --seed: never a path, an output or a
// flag that changes what the game writes.   node tests/web/url_args_test.js
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const {chipfallUrlArgs} = require(path.join(__dirname, '../../tools/web/url-args.js'));

const cases = [
  // [what, search, args, dropped]
  ['no address words', '', ['play'], []],
  ['the browser test', '?args=play%20--seed%201', ['play', '--seed', '1'], []],
  ['both flags, either form', '?args=--lang=en%20--seed%2018446744073709551615',
   ['play', '--lang', 'en', '--seed', '18446744073709551615'], []],
  ['a dump over the progress', '?args=play%20--frames%203%20--dump%20/progress/progress.json',
   ['play'], ['--frames', '3', '--dump', '/progress/progress.json']],
  ['a screenshot', '?args=play%20--screenshot=/progress/progress.json', ['play'], ['--screenshot=/progress/progress.json']],
  ['a level path', '?args=play%20/progress/progress.json', ['play'], ['/progress/progress.json']],
  ['another command', '?args=run%20x.json', ['play'], ['run', 'x.json']],
  ['a bad value', '?args=--lang%20fr%20--seed%20-1%20--seed%201e9', ['play'], ['--lang fr', '--seed -1', '--seed 1e9']],
  ['a value that is a path', '?args=--seed=1/../x', ['play'], ['--seed 1/../x']],
  ['a flag without its value', '?args=--seed', ['play'], ['--seed']],
  ['inherited names', '?args=constructor%20__proto__%20toString', ['play'], ['constructor', '__proto__', 'toString']],
  ['--debug unlocks every level', '?args=--debug%20--lang%20zh', ['play', '--lang', 'zh'], ['--debug']],
];
for (const [what, search, args, dropped] of cases) {
  const got = chipfallUrlArgs(search);
  assert.deepEqual(got.args, args, what);
  assert.deepEqual(got.dropped, dropped, what);
}
console.log('url args: pass');
