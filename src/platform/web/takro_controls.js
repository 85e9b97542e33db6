// The page's controls around the screen (index.html holds the elements): the
// screen's size in whatever room the window leaves, taps on the screen, the key
// buttons for a device without a keyboard, the text field that brings up a
// phone's own keyboard while the program reads a line, and the full-screen and
// keys buttons. Every key goes to the program exactly as the keyboard's would.
mergeInto(LibraryManager.library, {
  $TakroControls__postset: 'TakroControls.init();',
  $TakroControls__deps: ['$TakroPage'],
  $TakroControls: {
    // A whole number of device pixels for each text-mode pixel keeps every pixel
    // the same size, but only while it fills most of the room; below that the
    // screen takes all the room, each pixel the nearest of the screen's.
    WHOLE_FILLS: 0.8,
    LETTER_SLOTS: 15,   // the most letters and digits one screen offers (the options)

    el: {},
    keysChosen: false,  // the user has shown or hidden the keys
    reading: false,     // the program reads a typed line
    typed: [],          // what the text field held when the program last heard of it
    lineEnd: null,      // the line's end, put off in case another line follows at once
    letters: '',

    init: function () {
      if (typeof document == 'undefined') return;
      var C = TakroControls, el = C.el;
      ['stage', 'screen', 'typing', 'line', 'letters', 'full', 'keys-toggle'].forEach(function (id) {
        el[id] = document.getElementById(id);
      });
      if (typeof ResizeObserver == 'function') new ResizeObserver(C.fit).observe(el.stage);
      window.addEventListener('resize', C.fit);
      C.fit();

      // A finger on the screen: no scrolling or zooming, and no mouse events
      // after it (the browser may send them when it could not be asked first:
      // the page's mouse handling leaves those out).
      el.screen.addEventListener('touchstart', function (e) {
        if (e.cancelable) e.preventDefault();
        C.touched();
        for (var i = 0; i < e.changedTouches.length; i++) C.tap(e.changedTouches[i]);
      }, { passive: false });
      el.screen.addEventListener('touchend', function (e) {
        if (e.cancelable) e.preventDefault();
        TakroPage.startAudio();  // a finger lifted is what lets a page start sound
      }, { passive: false });
      window.addEventListener('touchstart', C.touched, { passive: true });

      document.querySelectorAll('#keys button').forEach(C.keyButton);
      el.line.addEventListener('input', C.fieldInput);
      el.line.addEventListener('keydown', C.fieldKey);
      el.typing.addEventListener('submit', function (e) {
        e.preventDefault();
        C.send('Enter');
      });

      el['keys-toggle'].addEventListener('click', function () {
        C.keysChosen = true;
        C.showKeys(!document.body.classList.contains('keys-on'));
      });
      var root = document.documentElement;
      if (!document.fullscreenEnabled || !root.requestFullscreen) el.full.hidden = true;
      el.full.addEventListener('click', function () {
        if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
        else root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
      });
      [el.full, el['keys-toggle']].forEach(C.keepFocus);

      var coarse = window.matchMedia && window.matchMedia('(any-pointer: coarse)').matches;
      C.showKeys(navigator.maxTouchPoints > 0 || coarse);
    },

    // The screen's size in the room its stage has, on whole device pixels.
    fit: function () {
      var C = TakroControls, c = C.el.screen, dpr = window.devicePixelRatio || 1;
      var w = C.el.stage.clientWidth * dpr, h = C.el.stage.clientHeight * dpr;
      if (!w || !h) return;
      var most = Math.min(w / 720, h / 400), whole = Math.floor(most);
      var scale = whole >= 1 && whole >= most * C.WHOLE_FILLS ? whole : most;
      c.style.width = Math.floor(720 * scale) / dpr + 'px';
      c.style.height = Math.floor(400 * scale) / dpr + 'px';
    },

    // A device that is touched gets the key buttons, unless the user chose.
    touched: function () {
      if (!TakroControls.keysChosen && !document.body.classList.contains('keys-on')) TakroControls.showKeys(true);
    },

    showKeys: function (on) {
      var C = TakroControls;
      document.body.classList.toggle('keys-on', on);
      C.el['keys-toggle'].setAttribute('aria-pressed', on ? 'true' : 'false');
      if (on && C.reading) C.el.line.focus({ preventScroll: true });
      if (!on) C.el.line.blur();
    },

    // The text cell under a finger; the program decides what a tap there means.
    tap: function (t) {
      if (TakroPage.ended) return;
      var r = TakroControls.el.screen.getBoundingClientRect();
      var col = Math.max(0, Math.min(79, Math.floor((t.clientX - r.left) * 80 / r.width)));
      var row = Math.max(0, Math.min(49, Math.floor((t.clientY - r.top) * 50 / r.height)));
      TakroPage.push([4, 0, 0, 0, col, row]);
    },

    send: function (key) {
      if (TakroPage.ended) return;
      var ev = TakroPage.keyEvent(key);
      if (ev) TakroPage.push(ev);
    },

    // A button never takes the focus: the keys stay the program's, and the text
    // field keeps the phone's keyboard up.
    keepFocus: function (b) {
      b.addEventListener('pointerdown', function (e) { e.preventDefault(); });
      b.addEventListener('mousedown', function (e) { e.preventDefault(); });
    },

    keyButton: function (b) {
      var C = TakroControls;
      C.keepFocus(b);
      b.addEventListener('click', function () {
        TakroPage.startAudio();
        var key = b.dataset.key;
        // While a line is typed in the field, a letter goes into it like the others.
        if (C.reading && key.length == 1 && document.body.classList.contains('keys-on')) {
          var line = C.el.line;
          if (line.maxLength < 0 || line.value.length < line.maxLength) line.value += key;
          C.fieldInput();
        } else {
          C.send(key);
        }
      });
    },

    // The letters and digits the screen offers, on buttons of their own.
    offerLetters: function (letters) {
      var C = TakroControls, box = C.el.letters;
      if (letters == C.letters) return;
      C.letters = letters;
      box.textContent = '';
      [...letters].slice(0, C.LETTER_SLOTS).forEach(function (ch) {
        var b = document.createElement('button');
        b.type = 'button';
        b.textContent = ch;
        b.dataset.key = ch.toLowerCase();  // the key as typed, without Shift
        C.keyButton(b);
        box.appendChild(b);
      });
    },

    lineInput: function (on, longest) {
      var C = TakroControls;
      clearTimeout(C.lineEnd);
      if (on) {
        // Each line the program reads starts empty, the field with it, also when
        // it follows the last at once (a name refused and asked for again). The
        // field holds no more than the line: what the program would not take would
        // stay in the field, and each edit of it then changes another character.
        C.el.line.value = '';
        C.typed = [];
        if (longest > 0) C.el.line.maxLength = longest;
        else C.el.line.removeAttribute('maxlength');
        if (!C.reading) {
          C.reading = true;
          document.body.classList.add('typing');
        }
        if (document.body.classList.contains('keys-on')) C.el.line.focus({ preventScroll: true });
        return;
      }
      C.lineEnd = setTimeout(function () {
        C.reading = false;
        document.body.classList.remove('typing');
        C.el.line.blur();
        C.el.line.value = '';
      }, 0);
    },

    // Whatever the field's editing did (a letter, a word the phone put in, a
    // deletion), the program's line gets the same change as Backspaces and keys.
    fieldInput: function () {
      var C = TakroControls, now = [...C.el.line.value], was = C.typed, same = 0;
      while (same < was.length && same < now.length && was[same] === now[same]) ++same;
      for (var i = same; i < was.length; i++) C.send('Backspace');
      for (var j = same; j < now.length; j++) C.send(now[j]);
      C.typed = now;
    },

    fieldKey: function (e) {
      var C = TakroControls;
      if (e.key == 'Enter') {
        e.preventDefault();
        C.send('Enter');
      } else if (e.key == 'Backspace' && C.el.line.value == '') {
        C.send('Backspace');  // back over what the key buttons typed
      } else if (e.key == 'Tab' || e.key == 'Escape') {
        e.preventDefault();
        C.send(e.key);
      }
    },
  },

  takro_offer_keys__deps: ['$TakroControls'],
  takro_offer_keys: function (ptr) {
    if (typeof document != 'undefined') TakroControls.offerLetters(UTF8ToString(ptr));
  },

  takro_line_input__deps: ['$TakroControls'],
  takro_line_input: function (on, longest) {
    if (typeof document != 'undefined') TakroControls.lineInput(!!on, longest);
  },
});
