// The words a page's URL may give the game (?args=play%20--lang%20en): only what a player
// needs, never a path nor an output, so that no link can make the game write over the
// progress it keeps in the page's storage. Accepted:
//   play            the command (the page runs nothing else; it is the default)
//   --lang zh|en    the language of the texts
//   --seed N        the random seed, a whole number of up to 20 digits
// Anything else is dropped, with a warning in the console.
// Emscripten puts this file before the program (--pre-js); node's tests require it.
var chipfallUrlArgs = function (search) {
  var values = {'--lang': /^(zh|en)$/, '--seed': /^[0-9]{1,20}$/};
  var words = (new URLSearchParams(search).get('args') || '').split(/\s+/).filter(Boolean);
  var args = ['play'];
  var dropped = [];
  for (var i = 0; i < words.length; i++) {
    var word = words[i];
    if (i === 0 && word === 'play') continue;
    var eq = word.indexOf('=');
    var flag = word.startsWith('--') && eq > 0 ? word.slice(0, eq) : word;
    var rule = Object.prototype.hasOwnProperty.call(values, flag) ? values[flag] : null;
    if (!rule) {
      dropped.push(word);
      continue;
    }
    var value = eq > 0 ? word.slice(eq + 1) : words[++i];
    if (value !== undefined && rule.test(value)) args.push(flag, value);
    else dropped.push(value === undefined ? flag : flag + ' ' + value);
  }
  return {args: args, dropped: dropped};
};

if (typeof module !== 'undefined' && module.exports) {
  module.exports = {chipfallUrlArgs: chipfallUrlArgs};
} else if (typeof location !== 'undefined' && typeof Module !== 'undefined') {
  var chipfallFromUrl = chipfallUrlArgs(location.search);
  if (chipfallFromUrl.dropped.length)
    console.warn('chipfall: the page takes only --lang and --seed from its address; dropped: ' +
                 chipfallFromUrl.dropped.join(' '));
  Module['arguments'] = chipfallFromUrl.args;
}
