// The page side of the web backend (page.cpp): the canvas, the keyboard and mouse
// queue, the audio worklet, the files in the browser's storage and the end of
// the program. The page itself (index.html) only holds the elements; the
// controls around the screen are takro_controls.js.
mergeInto(LibraryManager.library, {
  $TakroPage__postset: 'TakroPage.init();',
  $TakroPage__deps: ['$callUserCallback'],
  $TakroPage: {
    events: [],          // [kind, a, b, c, x, y] as page.cpp reads them
    wake: null,          // the program waiting for input, to be woken
    buttons: 0,
    cell: [-1, -1],
    audio: null,         // {ctx, node} once the first key or click allowed it
    audioQueuedUntil: 0, // audio time at which the queued samples run out
    audioPending: [],    // samples made before the worklet was ready
    canvas: null,
    ctx: null,
    ended: false,

    // The PC's extended keys: the scan code sent after a 0.
    extended: {
      ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, ArrowDown: 80, Home: 71, End: 79,
      PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
      F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    },
    plain: { Enter: 13, Escape: 27, Tab: 9, Backspace: 8 },

    // Wakes the program from the browser's event loop; its end (exit) is handled there.
    resume: function (wakeUp, value) {
      callUserCallback(function () { wakeUp(value); });
    },

    init: function () {
      if (typeof document == 'undefined') return;
      var canvas = document.getElementById('screen');
      TakroPage.canvas = canvas;
      TakroPage.ctx = canvas.getContext('2d', { alpha: false });
      TakroPage.ctx.imageSmoothingEnabled = false;
      window.addEventListener('keydown', TakroPage.onKey, true);
      canvas.addEventListener('mousedown', function (e) { TakroPage.onMouse(e, 0); });
      window.addEventListener('mouseup', function (e) { TakroPage.onMouse(e, 1); });
      canvas.addEventListener('mousemove', function (e) { TakroPage.onMouse(e, 2); });
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    },

    push: function (e) {
      TakroPage.events.push(e);
      var w = TakroPage.wake;
      if (w) {
        TakroPage.wake = null;
        w();
      }
    },

    // The event the program reads for a key as the browser names it, or null.
    keyEvent: function (k) {
      if (k in TakroPage.extended) return [2, TakroPage.extended[k], 0, 0, 0, 0];
      if (k in TakroPage.plain) return [1, TakroPage.plain[k], 0, 0, 0, 0];
      if (k.length >= 1 && [...k].length == 1) return [0, k.codePointAt(0), 0, 0, 0, 0];
      return null;
    },

    onKey: function (e) {
      if (TakroPage.ended) return;
      TakroPage.startAudio();
      // The browser's own shortcuts; AltGr (seen as Ctrl and Alt on some systems) types.
      if ((e.ctrlKey || e.metaKey || e.altKey) && !e.getModifierState('AltGraph')) return;
      // What is typed into the page's text field reaches the program through the field.
      if (e.target && e.target.id == 'line') return;
      var ev = TakroPage.keyEvent(e.key);
      if (!ev) return;
      TakroPage.push(ev);
      e.preventDefault();  // Tab, the arrows, Home, End, space: for the game, not the page
    },

    onMouse: function (e, kind) {
      if (TakroPage.ended) return;
      // A finger's taps reach the program as taps (takro_controls.js), not again as clicks.
      if (e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents) return;
      var bit = e.button == 0 ? 1 : e.button == 2 ? 2 : e.button == 1 ? 4 : 0;
      if (kind == 0) {
        TakroPage.startAudio();
        e.preventDefault();
        TakroPage.buttons |= bit;
      } else if (kind == 1) {
        if (!(TakroPage.buttons & bit)) return;
        TakroPage.buttons &= ~bit;
      }
      var r = TakroPage.canvas.getBoundingClientRect();
      var col = Math.floor((e.clientX - r.left) * 80 / r.width);
      var row = Math.floor((e.clientY - r.top) * 50 / r.height);
      col = Math.max(0, Math.min(79, col));
      row = Math.max(0, Math.min(49, row));
      if (kind == 2 && col == TakroPage.cell[0] && row == TakroPage.cell[1]) return;
      TakroPage.cell = [col, row];
      TakroPage.push([3, kind, TakroPage.buttons, kind == 2 ? 0 : bit, col, row]);
    },

    // Browsers start sound only after a key or a click on the page.
    startAudio: function () {
      if (TakroPage.audio || typeof AudioWorkletNode == 'undefined') return;
      var ctx = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
      TakroPage.audio = { ctx: ctx, node: null };
      var code = '(' + TakroPage.worklet.toString() + ')();';
      var url = URL.createObjectURL(new Blob([code], { type: 'application/javascript' }));
      ctx.audioWorklet.addModule(url).then(function () {
        var node = new AudioWorkletNode(ctx, 'takro-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
        node.connect(ctx.destination);
        TakroPage.audio.node = node;
        URL.revokeObjectURL(url);
      }, function () {
        TakroPage.audio = { ctx: ctx, node: null, failed: true };
      });
      if (ctx.state == 'suspended') ctx.resume().catch(function () {});
    },

    // Runs in the audio thread: plays the samples in the order they came, with no
    // gap between them. After silence it waits for a short lead (or for the
    // producer to go quiet) before it starts, so that the small waits between the
    // parts of one effect never run it dry.
    worklet: function () {
      var LEAD = 960;        // 20 ms at 48 kHz
      var PATIENCE = 8;      // render quanta to wait for the lead
      class TakroSpeaker extends AudioWorkletProcessor {
        constructor() {
          super();
          this.queue = [];
          this.pos = 0;
          this.queued = 0;
          this.playing = false;
          this.waited = 0;
          this.port.onmessage = (e) => {
            this.queue.push(e.data);
            this.queued += e.data.length;
          };
        }
        process(inputs, outputs) {
          var out = outputs[0][0];
          if (!this.playing) {
            if (this.queued == 0 || (this.queued < LEAD && ++this.waited < PATIENCE)) {
              out.fill(0);
              return true;
            }
            this.playing = true;
          }
          var i = 0;
          while (i < out.length && this.queue.length) {
            var head = this.queue[0];
            var n = Math.min(out.length - i, head.length - this.pos);
            for (var k = 0; k < n; k++) out[i + k] = head[this.pos + k] / 32768;
            i += n;
            this.pos += n;
            this.queued -= n;
            if (this.pos >= head.length) {
              this.queue.shift();
              this.pos = 0;
            }
          }
          if (i < out.length) {
            out.fill(0, i);
            this.playing = false;
            this.waited = 0;
          }
          return true;
        }
      }
      registerProcessor('takro-speaker', TakroSpeaker);
    },
  },

  takro_plain_write__deps: ['$TakroPage'],
  takro_plain_write: function (ptr, n) {
    var text = UTF8ToString(ptr, n);
    var el = document.getElementById('plain');
    if (el) el.textContent += text;
  },

  takro_screen__deps: ['$TakroPage'],
  takro_screen: function (on) {
    if (on) document.getElementById('plain').textContent = '';  // the loading banner is over
    document.body.classList.toggle('screen-on', !!on);
  },

  takro_blit__deps: ['$TakroPage'],
  takro_blit: function (ptr) {
    var img = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, 720 * 400 * 4), 720, 400);
    TakroPage.ctx.putImageData(img, 0, 0);
  },

  takro_take_events__deps: ['$TakroPage'],
  takro_take_events: function (out, max) {
    var q = TakroPage.events, n = Math.min(max, q.length);
    for (var i = 0; i < n; i++) {
      var e = q.shift();
      for (var j = 0; j < 6; j++) HEAP32[(out >> 2) + i * 6 + j] = e[j];
    }
    return n;
  },

  takro_wait_input__deps: ['$TakroPage'],
  takro_wait_input__sig: 'id',
  takro_wait_input: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      if (TakroPage.events.length) {
        setTimeout(function () { TakroPage.resume(wakeUp, 1); }, 0);
        return;
      }
      var timer = setTimeout(function () {
        TakroPage.wake = null;
        TakroPage.resume(wakeUp, 0);
      }, Math.max(0, ms));
      TakroPage.wake = function () {
        clearTimeout(timer);
        TakroPage.resume(wakeUp, 1);
      };
    });
  },

  takro_local_ms: function () {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
  },

  takro_audio_push__deps: ['$TakroPage'],
  takro_audio_push: function (ptr, n) {
    var a = TakroPage.audio;
    if (!a || !a.node) return;  // no sound before the first key or click
    var samples = new Int16Array(HEAP16.buffer.slice(ptr, ptr + n * 2));
    a.node.port.postMessage(samples, [samples.buffer]);
    TakroPage.audioQueuedUntil = Math.max(TakroPage.audioQueuedUntil, a.ctx.currentTime) + n / 48000;
  },

  takro_audio_queued_ms__deps: ['$TakroPage'],
  takro_audio_queued_ms: function () {
    var a = TakroPage.audio;
    if (!a || !a.node) return 0;
    return Math.max(0, TakroPage.audioQueuedUntil - a.ctx.currentTime) * 1000;
  },

  // The page's storage (IndexedDB) as /takro, read in before the program starts.
  takro_mount_files__deps: ['$TakroPage'],
  takro_mount_files__sig: 'i',
  takro_mount_files: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      FS.mkdir('/takro');
      try {
        FS.mount(IDBFS, {}, '/takro');
      } catch (e) {
        setTimeout(function () { TakroPage.resume(wakeUp, 1); }, 0);  // the files last for this visit only
        return;
      }
      FS.syncfs(true, function (err) { TakroPage.resume(wakeUp, err ? 1 : 0); });
    });
  },

  // After each write: the change stored, or (when the browser refuses it) the
  // folder read back as it is stored, so that nothing unstored looks saved.
  takro_sync_files__deps: ['$TakroPage'],
  takro_sync_files__sig: 'i',
  takro_sync_files: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      FS.syncfs(false, function (err) {
        if (!err) {
          TakroPage.resume(wakeUp, 0);
          return;
        }
        FS.syncfs(true, function () { TakroPage.resume(wakeUp, 1); });
      });
    });
  },

  takro_offer_download: function (namePtr) {
    var name = UTF8ToString(namePtr);
    // Code page 437 with CR LF, as on a disk; as plain bytes, so that the browser keeps
    // the name as typed (it adds .txt to a text).
    var bytes = FS.readFile(name);
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  },

  takro_ended__deps: ['$TakroPage'],
  takro_ended: function (code) {
    TakroPage.ended = true;
    if (typeof takroEnded == 'function') takroEnded(code);
  },
});
