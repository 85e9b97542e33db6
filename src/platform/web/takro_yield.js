// The browser's turn for the program (see yield.h): the clock, a yield to the
// event loop through a message channel, and a sleep through a timer.
mergeInto(LibraryManager.library, {
  takro_now_ms: function () {
    return performance.now();
  },

  $takroChannel: null,
  takro_yield__deps: ['$takroChannel', '$callUserCallback'],
  takro_yield__sig: 'v',
  takro_yield: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      var resume = function () { callUserCallback(function () { wakeUp(); }); };
      if (typeof setImmediate == 'function') {  // node
        setImmediate(resume);
        return;
      }
      if (!takroChannel) {
        takroChannel = new MessageChannel();
        takroChannel.port1.onmessage = function () {
          var w = takroChannel.waiting;
          takroChannel.waiting = null;
          if (w) w();
        };
      }
      takroChannel.waiting = resume;
      takroChannel.port2.postMessage(0);
    });
  },

  takro_sleep__deps: ['$callUserCallback'],
  takro_sleep__sig: 'vd',
  takro_sleep: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      setTimeout(function () { callUserCallback(function () { wakeUp(); }); }, ms);
    });
  },
});
