// The page around the reader: the canvas and its scale, the keyboard, mouse and touch events
// queued for the web host, the persistent storage, downloads, and what the program writes to
// its terminal: what it prints under the canvas, its error stream's lines (which directory is
// in use, why it stopped) below that and in the browser's console, and a fatal error once more
// as the window's message box would show it; what the screen says, in words, for a screen
// reader; the editions made in the page; the one-file reader's demo almanac, made by workers.
// The program itself (karvonel.js, with karvonel.wasm brought in here, or both inside the page
// when it is the one-file reader) reaches this only through Module.kv.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const stage = document.getElementById('stage');
  const terminal = document.getElementById('terminal');
  const errors = document.getElementById('errors');
  const statusLine = document.getElementById('status');
  const keyboard = document.getElementById('keyboard');
  const kStore = '/store';
  // Where the one-file reader makes the demo almanac, in memory.
  const kMade = '/made';
  const kOwnFiles = ['KARVONEL.DAT', 'KARVONEL.CFG', 'KARVONEL.DIR'];

  // ---- the page's own words --------------------------------------------------------------
  // In Hungarian where the browser's languages put Hungarian before English, in English
  // otherwise; the program's own screen and what it prints are its own and stay as they are.
  // index.html holds the Hungarian, for a browser that runs no script.
  const kTexts = {
    hu: {
      screen: "Karvonel '98: a program képernyője (a szövege alatta olvasható)",
      screenText: 'A képernyő szövege',
      phone: 'Telefonon kényelmesebb olvasni a kiadásokat:',
      fatal: 'Karvonel: hiba',
      open: 'Saját évkönyv megnyitása…',
      demo: 'Bemutató évkönyv',
      export: 'Minden cikk kimentése',
      html: 'Weboldal (zip)',
      epub: 'E-könyv (EPUB)',
      text: 'Szövegek (zip)',
      fullscreen: 'Teljes képernyő',
      keyboard: 'Billentyűzet',
      noStorage: 'A böngésző nem ad tárhelyet ennek a lapnak: a beállítások és a ' +
                 'könyvjelzők nem maradnak meg.',
      selected: 'Kijelölve: ',
      htmlEdition: 'A weboldal',
      epubEdition: 'Az e-könyv',
      textEdition: 'A szövegek',
      making: (edition) => edition + ' készül…',
      made: (edition) => edition + ' elkészült.',
      notMade: (edition, status) => edition + ' nem készült el (' + status + ').',
      pickArchive: 'Válaszd ki a KARVONEL.DAT fájlt (mellé a KARVONEL.CFG-t is, ha van).',
      loading: 'Az évkönyv betöltése…',
      backToDemo: 'Vissza a bemutató évkönyvhöz? A most használt évkönyv és ' +
                  'beállításai törlődnek a böngésző tárhelyéről.',
      ended: 'A program véget ért.',
      endedWith: (status) => 'A program véget ért (kilépési kód: ' + status + ').',
      restart: 'Újraindítás',
      failed: 'A program hibával leállt.',
      error: 'Hiba: ',
      loadingDemo: 'A bemutató évkönyv betöltése…',
      ownAlmanac: 'Saját évkönyv',
      demoAlmanac: 'Bemutató évkönyv',
      tooOld: 'Ez a böngésző túl régi a Karvonelhez (nincs DecompressionStream).',
    },
    en: {
      screen: "Karvonel '98: the program's screen (its text can be read below it)",
      screenText: "The screen's text",
      phone: 'The editions are easier to read on a phone:',
      fatal: 'Karvonel: error',
      open: 'Open your own almanac…',
      demo: 'Demo almanac',
      export: 'Export every article',
      html: 'Web site (zip)',
      epub: 'E-book (EPUB)',
      text: 'Texts (zip)',
      fullscreen: 'Full screen',
      keyboard: 'Keyboard',
      noStorage: 'The browser gives this page no storage: the settings and bookmarks ' +
                 'will not be kept.',
      selected: 'Selected: ',
      htmlEdition: 'The web site',
      epubEdition: 'The e-book',
      textEdition: 'The texts',
      making: (edition) => edition + ' is being made…',
      made: (edition) => edition + ' is ready.',
      notMade: (edition, status) => edition + ' was not made (' + status + ').',
      pickArchive: 'Choose the KARVONEL.DAT file (with KARVONEL.CFG, if you have it).',
      loading: 'Loading the almanac…',
      backToDemo: 'Back to the demo almanac? The almanac in use and its settings are ' +
                  "deleted from the browser's storage.",
      ended: 'The program has ended.',
      endedWith: (status) => 'The program has ended (exit code: ' + status + ').',
      restart: 'Restart',
      failed: 'The program stopped with an error.',
      error: 'Error: ',
      loadingDemo: 'Loading the demo almanac…',
      ownAlmanac: 'Your own almanac',
      demoAlmanac: 'Demo almanac',
      tooOld: 'This browser is too old for Karvonel (it has no DecompressionStream).',
    },
  };
  // The first of the browser's languages that the page speaks (by its primary subtag).
  function pageLanguage() {
    const wanted = navigator.languages && navigator.languages.length
      ? navigator.languages : [navigator.language || ''];
    for (const tag of wanted) {
      const primary = String(tag).split('-')[0].toLowerCase();
      if (Object.prototype.hasOwnProperty.call(kTexts, primary)) return primary;
    }
    return 'en';
  }
  const kLanguage = pageLanguage();
  function T(key, ...values) {
    const text = kTexts[kLanguage][key];
    return typeof text === 'function' ? text(...values) : text;
  }
  document.documentElement.lang = kLanguage;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = T(element.dataset.text);
  }
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', T(element.dataset.label));
  }

  // What the page shows of the run, also for the tests that drive it; a run started again in
  // the page (where nothing is stored) has a new one.
  const newState = () => ({
    started: false, ended: null, idleCount: 0, persisted: 0, trace: [], downloads: [],
    errors: [], fatal: null,
    storage: true,
    // What the screen says (its lines, the selected text), and the editions made: kind,
    // exit status, the lines the command wrote to its error output.
    screenText: '', selectedText: '', editions: [],
    // Milliseconds from the page's start to its first picture, and to the demo's making.
    firstPresentMs: null, demoMs: null,
    // How many workers made the demo (0: the page itself).
    demoWorkers: 0,
    // The program sleeps until an event comes.
    waiting: false,
    // For each key: milliseconds from its event to the first picture after it, to the
    // program's next wait for input, and in its fixed pauses on the way (the last 100 keys).
    keyTimes: [],
  });
  let state = newState();
  // Counts the runs of the program in this page: what an earlier run left waiting is dropped.
  let runNumber = 0;
  let keyTime = null;
  function noteKey() {
    if (!keyTime) keyTime = { at: performance.now(), present: null, idle: null, paused: 0 };
  }
  function noteKeyDone(field) {
    if (!keyTime || keyTime[field] !== null) return;
    keyTime[field] = performance.now() - keyTime.at;
    if (field === 'idle') {
      state.keyTimes.push(keyTime);
      if (state.keyTimes.length > 100) state.keyTimes.shift();
      keyTime = null;
    }
  }
  window.karvonel = state;

  // ---- events for the host --------------------------------------------------------------
  const events = [];
  let wake = null;
  function wakeUp() {
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }
  function queue(event) {
    if (!state.started || state.ended !== null) return;
    events.push(event);
    wakeUp();
  }

  let mouseX = 320, mouseY = 240, buttons = 0;
  function queueMouse() { queue({ kind: 3, a: mouseX, b: mouseY, c: buttons }); }
  function canvasPosition(clientX, clientY) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor((clientX - rect.left) * canvas.width / rect.width);
    const y = Math.floor((clientY - rect.top) * canvas.height / rect.height);
    mouseX = Math.min(Math.max(x, 0), canvas.width - 1);
    mouseY = Math.min(Math.max(y, 0), canvas.height - 1);
  }

  // ---- keyboard --------------------------------------------------------------------------
  // The browser's own shortcuts that a page should not take away.
  function browserShortcut(e) {
    if (e.metaKey) return true;
    if (e.key === 'F11') return true;
    if (e.ctrlKey && !e.altKey && /^[rwtnqlRWTNQL]$/.test(e.key)) return true;
    if (e.ctrlKey && e.shiftKey && /^[ijcIJC]$/.test(e.key)) return true;
    return false;
  }
  document.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLInputElement) return;
    if (e.key === 'F12') {
      e.preventDefault();
      if (!e.repeat) screenshot();
      return;
    }
    if (e.altKey && e.key === 'Enter') {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    // Dead keys, input methods and on-screen keyboards send their text with the input event.
    if (e.isComposing || e.key === 'Dead' || e.key === 'Process' || e.key === 'Unidentified') {
      return;
    }
    if (browserShortcut(e)) return;
    if (['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock'].includes(e.key)) {
      return;
    }
    e.preventDefault();
    noteKey();
    const altGraph = e.getModifierState ? e.getModifierState('AltGraph') : false;
    queue({ kind: 1, key: e.key, code: e.code, a: e.altKey ? 1 : 0, b: e.ctrlKey ? 1 : 0,
            c: altGraph ? 1 : 0 });
  });
  function queueText(text) {
    for (const character of text) queue({ kind: 2, key: character });
  }
  keyboard.addEventListener('input', (e) => {
    if (e.inputType === 'deleteContentBackward') {
      queue({ kind: 1, key: 'Backspace', code: 'Backspace' });
    } else if (e.inputType === 'insertLineBreak') {
      queue({ kind: 1, key: 'Enter', code: 'Enter' });
    } else if (e.data) {
      queueText(e.data);
    }
    keyboard.value = '';
  });
  keyboard.addEventListener('compositionend', (e) => {
    if (e.data) queueText(e.data);
    keyboard.value = '';
  });

  // ---- mouse and touch -------------------------------------------------------------------
  canvas.addEventListener('mousedown', (e) => {
    e.preventDefault();
    canvas.focus();
    canvasPosition(e.clientX, e.clientY);
    buttons = e.buttons & 3;
    queueMouse();
  });
  window.addEventListener('mousemove', (e) => {
    if (e.target !== canvas && !buttons) return;
    canvasPosition(e.clientX, e.clientY);
    queueMouse();
  });
  window.addEventListener('mouseup', (e) => {
    if (!buttons) return;
    canvasPosition(e.clientX, e.clientY);
    buttons = e.buttons & 3;
    queueMouse();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // A touch is a move, then a press, then a release, each given a moment: the program draws
  // the pointer where it moved before it looks at the buttons, and acts where it drew it.
  // Two fingers are the right button (back).
  const kTouchStepMs = 40;
  let touchChain = Promise.resolve();
  function touchStep(update) {
    touchChain = touchChain.then(() => new Promise((resolve) => {
      update();
      queueMouse();
      setTimeout(resolve, kTouchStepMs);
    }));
  }
  let touchButton = 0;
  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    const touch = e.touches[0];
    if (e.touches.length >= 2) {
      touchButton = 2;
      touchStep(() => { buttons = 2; });
      return;
    }
    touchButton = 1;
    touchStep(() => { canvasPosition(touch.clientX, touch.clientY); buttons = 0; });
    touchStep(() => { buttons = 1; });
  }, { passive: false });
  canvas.addEventListener('touchmove', (e) => {
    e.preventDefault();
    const touch = e.touches[0];
    if (touchButton === 1) touchStep(() => canvasPosition(touch.clientX, touch.clientY));
  }, { passive: false });
  canvas.addEventListener('touchend', (e) => {
    e.preventDefault();
    if (e.touches.length === 0) touchStep(() => { buttons = 0; });
  }, { passive: false });

  // ---- the canvas and its scale ----------------------------------------------------------
  // The largest whole multiple of the screen, in device pixels, that fits; on a small
  // screen (a phone) where even one whole multiple leaves most of it empty, as large as fits.
  // A phone held upright (index.html's media query): as wide as the phone.
  const upright = window.matchMedia('(orientation: portrait) and (max-width: 700px)');
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth * ratio, height = stage.clientHeight * ratio;
    const exact = upright.matches ? width / canvas.width
                                  : Math.min(width / canvas.width, height / canvas.height);
    let scale = Math.floor(exact);
    if (upright.matches || scale < 1 || scale < exact * 0.66) scale = exact;
    canvas.style.width = (canvas.width * scale / ratio) + 'px';
    canvas.style.height = (canvas.height * scale / ratio) + 'px';
  }
  window.addEventListener('resize', fit);
  upright.addEventListener('change', fit);
  // The lines under the canvas take room from it as they come (a fatal error's box, the
  // terminal's lines): the scale follows the room that is left.
  if (window.ResizeObserver) new ResizeObserver(fit).observe(stage);
  document.addEventListener('fullscreenchange', fit);
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);

  function present(rgba, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      fit();
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    if (state.firstPresentMs === null) state.firstPresentMs = performance.now();
    noteKeyDone('present');
  }

  // ---- downloads -------------------------------------------------------------------------
  function offer(name, blob) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    state.downloads.push(name);
  }
  function download(name, bytes) {
    const type = name.endsWith('.zip') ? 'application/zip' : 'application/octet-stream';
    offer(name, new Blob([bytes], { type: type }));
  }
  // F12: the screen as it is, a PNG of the canvas, numbered on from the last one.
  function screenshot() {
    let number = 1;
    try { number = Number(localStorage.getItem('karvonel-screenshot') || 0) + 1; } catch (e) {}
    try { localStorage.setItem('karvonel-screenshot', String(number)); } catch (e) {}
    const name = 'karvonel-' + String(number).padStart(3, '0') + '.png';
    canvas.toBlob((blob) => { if (blob) offer(name, blob); }, 'image/png');
  }

  // ---- storage ---------------------------------------------------------------------------
  // A browser that gives no storage to the page (some do not to a file opened from disk):
  // the reader runs all the same, and what it keeps lasts until the page is closed.
  function sync(populate) {
    return new Promise((resolve) => {
      FS.syncfs(populate, (error) => {
        if (error) {
          state.storage = false;
          say(T('noStorage'));
        }
        resolve();
      });
    });
  }
  // One write to the storage at a time; a request meanwhile makes one more after it.
  let persisting = null, persistAgain = false;
  function persist() {
    if (persisting) {
      persistAgain = true;
      return;
    }
    const run = runNumber;
    persisting = sync(false).then(() => {
      if (run !== runNumber) return;
      state.persisted++;
      persisting = null;
      if (persistAgain) {
        persistAgain = false;
        persist();
      }
    });
  }
  function exists(path) {
    try { FS.stat(path); return true; } catch (e) { return false; }
  }
  function say(text) { statusLine.textContent = text; }

  // ---- what the screen says --------------------------------------------------------------
  const screenText = document.getElementById('screen-text');
  const selectedText = document.getElementById('selected-text');
  function showScreenText(lines, selected) {
    state.screenText = lines;
    state.selectedText = selected;
    const rows = lines.split('\n').filter((line) => line !== '');
    screenText.replaceChildren(...rows.map((line) => {
      const row = document.createElement('p');
      row.textContent = line;
      return row;
    }));
    selectedText.textContent = selected ? T('selected') + selected : '';
  }

  // Calls `use` with `text` as a C string in the program's memory. (Not ccall: while the
  // reader sleeps in its wait for input, ccall would wait for the whole run to end.)
  function withText(text, use) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    try {
      return use(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  // ---- the editions ----------------------------------------------------------------------
  // Made by karvonel-tool's own commands compiled in, from the almanac in the storage (the
  // demo or the one picked), while the reader waits; each goes out as a download.
  const progress = document.getElementById('progress');
  let making = false;
  // The error output of the edition being made, while one is.
  let editionMessages = null;
  function nextPaint() {
    return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  }
  async function makeEdition(kind) {
    if (making || !state.started) return;
    making = true;
    progress.hidden = false;
    progress.removeAttribute('value');
    const edition = T(kind + 'Edition');
    say(T('making', edition));
    await nextPaint();
    const epoch = typeof window.karvonelSourceDateEpoch === 'number'
      ? window.karvonelSourceDateEpoch : -1;
    let status = -1;
    const messages = [];
    editionMessages = messages;
    try {
      status = withText(kind, (kindText) => withText(kStore, (folder) =>
        Module._kv_make_edition(kindText, folder, epoch)));
    } catch (e) {
      console.error(e);
      messages.push(String(e));
    }
    editionMessages = null;
    progress.hidden = true;
    say(status === 0 ? T('made', edition) : T('notMade', edition, status));
    making = false;
    state.editions.push({ kind: kind, status: status, messages: messages });
  }
  for (const button of document.querySelectorAll('[data-edition]')) {
    button.addEventListener('click', () => makeEdition(button.dataset.edition));
  }

  // "Open your own almanac": the files are copied into the page's storage, never sent
  // anywhere; the reader starts again on them. A settings file of the earlier almanac does
  // not go with the new one. Where the browser stores nothing a new page would not have them:
  // the reader starts again in this page, on the files held in memory.
  document.getElementById('file').addEventListener('change', async (e) => {
    const files = Array.from(e.target.files || []);
    const chosen = files.filter((f) => kOwnFiles.includes(f.name.toUpperCase()));
    if (!chosen.some((f) => f.name.toUpperCase() === 'KARVONEL.DAT')) {
      say(T('pickArchive'));
      return;
    }
    say(T('loading'));
    const picked = {};
    for (const file of chosen) {
      picked[file.name.toUpperCase()] = new Uint8Array(await file.arrayBuffer());
    }
    e.target.value = '';
    if (!state.storage) {
      runAgain(picked, []);
      return;
    }
    for (const name of kOwnFiles) {
      if (exists(kStore + '/' + name)) FS.unlink(kStore + '/' + name);
    }
    for (const name of Object.keys(picked)) FS.writeFile(kStore + '/' + name, picked[name]);
    await sync(false);
    try { localStorage.setItem('karvonel-own', '1'); } catch (e) {}
    location.reload();
  });
  document.getElementById('demo').addEventListener('click', async () => {
    if (!confirm(T('backToDemo'))) {
      return;
    }
    for (const name of kOwnFiles) {
      if (exists(kStore + '/' + name)) FS.unlink(kStore + '/' + name);
    }
    await sync(false);
    try { localStorage.removeItem('karvonel-own'); } catch (e) {}
    location.href = location.pathname;
  });
  // Export mode and a start after the end: a new page where the storage hands it the almanac,
  // else this page, with the almanac and settings of the run before.
  function startOver(args) {
    if (state.storage) {
      location.href = location.pathname + (args.length ? '?kiment' : '');
      return;
    }
    const kept = {};
    for (const name of kOwnFiles) {
      if (exists(kStore + '/' + name)) kept[name] = FS.readFile(kStore + '/' + name);
    }
    runAgain(kept, args);
  }
  document.getElementById('export').addEventListener('click', () => startOver(['/KIMENT']));
  if ('ontouchstart' in window) {
    const button = document.getElementById('touchkeys');
    button.hidden = false;
    button.addEventListener('click', () => keyboard.focus());
  }

  // ---- the run ---------------------------------------------------------------------------
  let again = null;
  function showEnd(status) {
    say(status === 0 ? T('ended') : T('endedWith', status));
    again = document.createElement('button');
    again.textContent = T('restart');
    again.addEventListener('click', () => startOver([]));
    document.getElementById('bar').insertBefore(again, statusLine);
  }
  function showFailure(text) {
    terminal.textContent += '\n' + text + '\n';
    state.ended = state.ended === null ? -1 : state.ended;
    say(T('failed'));
  }

  // The files (name: bytes) a run started again in this page takes instead of the storage's,
  // and the program's arguments.
  let carried = null;
  let runArgs = new URLSearchParams(location.search).has('kiment') ? ['/KIMENT'] : [];
  window.Module = {
    print: (text) => { terminal.textContent += text + '\n'; },
    printErr: (text) => {
      console.warn(text);
      if (editionMessages) editionMessages.push(text);
    },
    onAbort: (what) => showFailure(T('error') + what),
    kv: {
      takeEvent: () => events.shift(),
      present: present,
      wait: (ms) => new Promise((resolve) => {
        if (events.length) {
          resolve();
          return;
        }
        state.waiting = true;
        wake = () => {
          state.waiting = false;
          resolve();
        };
        if (ms >= 0) setTimeout(wakeUp, ms);
      }),
      sleep: (ms) => {
        const run = runNumber;
        return new Promise((resolve) => {
          setTimeout(() => { if (run === runNumber) resolve(); }, ms);
        });
      },
      terminal: (text) => {
        terminal.textContent += text;
        terminal.scrollTop = terminal.scrollHeight;
      },
      errorLine: (line) => {
        errors.textContent += line + '\n';
        errors.scrollTop = errors.scrollHeight;
        state.errors.push(line);
        console.warn(line);
      },
      fatal: (text) => {
        document.getElementById('fatal-text').textContent = text;
        document.getElementById('fatal').hidden = false;
        state.fatal = text;
        console.error('karvonel: ' + text);
      },
      trace: (line) => {
        state.trace.push(line);
        if (state.trace.length > 5000) state.trace.splice(0, 1000);
      },
      persist: persist,
      download: download,
      paused: (ms) => { if (keyTime) keyTime.paused += ms; },
      idle: () => {
        state.idleCount++;
        noteKeyDone('idle');
      },
      ended: (status) => {
        state.ended = status;
        showEnd(status);
      },
      screenText: showScreenText,
    },
    onRuntimeInitialized: async () => {
      // The run's own file system, where the page and its tests find it. A run the page has
      // started again meanwhile (an almanac picked while this one was brought) goes on alone.
      const run = runNumber;
      window.FS = Module.FS;
      FS.mkdir(kStore);
      FS.mount(FS.filesystems.IDBFS, {}, kStore);
      await sync(true);
      if (run !== runNumber) return;
      if (carried) {
        for (const name of Object.keys(carried)) FS.writeFile(kStore + '/' + name, carried[name]);
      } else if (!exists(kStore + '/KARVONEL.DAT')) {
        say(T('loadingDemo'));
        await bringDemo();
        if (exists(kStore + '/KARVONEL.DAT')) await sync(false);
        if (run !== runNumber) return;
      }
      let own = carried !== null;
      try { own = own || localStorage.getItem('karvonel-own') === '1'; } catch (e) {}
      say(!state.storage ? T('noStorage') : own ? T('ownAlmanac') : T('demoAlmanac'));
      fit();
      canvas.focus();
      state.started = true;
      Module.callMain(runArgs);
    },
  };
  window.addEventListener('error', (e) => showFailure(T('error') + e.message));

  // ---- bringing the program in -----------------------------------------------------------
  // The one-file reader holds karvonel.wasm and karvonel.js gzipped in base64 in two script
  // elements, and makes the demo almanac itself; the site fetches them, gzipped where it can.
  const embeddedWasm = document.getElementById('karvonel-wasm');
  const embeddedCode = document.getElementById('karvonel-code');
  const canGunzip = typeof DecompressionStream === 'function';
  async function gunzip(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  function fromBase64(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  // A file of the site, from its gzipped copy where there is one; null when neither is there.
  async function fetchFile(name) {
    if (canGunzip) {
      try {
        const response = await fetch(name + '.gz');
        if (response.ok) return await gunzip(new Uint8Array(await response.arrayBuffer()));
      } catch (e) {
        // The plain file then.
      }
    }
    try {
      const response = await fetch(name);
      if (response.ok) return new Uint8Array(await response.arrayBuffer());
    } catch (e) {
      // Not there.
    }
    return null;
  }
  // The one file's program, compiled once, and its script: what the workers that make the
  // demo almanac run too.
  let programModule = null, programCode = null;
  // A worker's part of the demo almanac: the program instantiated once more from the page's
  // compiled module, entries `first` to `last` made and sent back. (Its source is this
  // function's; it runs in the worker, not here.)
  function demoWorker() {
    const fail = (e) => {
      self.postMessage({ error: String(e) });
      self.close();
    };
    self.onmessageerror = () => fail('the job did not arrive');
    self.onmessage = (message) => {
      const job = message.data;
      self.Module = {
        instantiateWasm: (imports, receive) => {
          WebAssembly.instantiate(job.module, imports)
            .then((instance) => receive(instance, job.module), fail);
          return {};
        },
        onRuntimeInitialized: () => {
          const size = self.Module._kv_make_demo_part(job.first, job.last);
          if (size < 0) {
            fail('entries ' + job.first + ' to ' + job.last + ' were not made');
            return;
          }
          const at = self.Module._kv_demo_part_bytes();
          const bytes = self.Module.HEAPU8.slice(at, at + size);
          self.postMessage({ bytes: bytes }, [bytes.buffer]);
          self.close();
        },
      };
      (0, eval)(job.code);
    };
  }
  // Up to this many workers make the demo almanac side by side, each its share of the
  // entries (each is made from its own row alone, so the parts join into the same bytes):
  // the new owner's first picture waits for it.
  const kDemoWorkers = 4;
  const kDemoWorkerSeconds = 30;
  // The demo almanac's bytes made by workers; null where the browser gives no workers.
  async function demoFromWorkers() {
    const workers = Math.min(kDemoWorkers, navigator.hardwareConcurrency || 1);
    if (workers < 2 || !programModule || typeof Worker !== 'function') return null;
    const count = Module._kv_demo_entries();
    const total = Module._kv_demo_end(count);
    // Runs of entries of about an equal share of the bytes each, the intro in the first.
    const parts = [];
    for (let k = 1, first = 0; k <= workers && first <= count; k++) {
      let last = first;
      if (k === workers) {
        last = count;
      } else {
        while (last < count && Module._kv_demo_end(last) < total * k / workers) last++;
      }
      parts.push({ first: first, last: last, from: first === 0 ? 0 : Module._kv_demo_end(first - 1),
                   to: Module._kv_demo_end(last) });
      first = last + 1;
    }
    const source = URL.createObjectURL(new Blob(['(' + demoWorker + ')();'],
                                                 { type: 'text/javascript' }));
    const running = [];
    try {
      const made = await Promise.all(parts.map((part) => new Promise((resolve, reject) => {
        const worker = new Worker(source);
        running.push(worker);
        worker.onmessage = (e) => {
          if (e.data.bytes) resolve(e.data.bytes);
          else reject(new Error(e.data.error));
        };
        worker.onerror = (e) => {
          e.preventDefault();
          reject(new Error(e.message));
        };
        setTimeout(() => reject(new Error('no part after ' + kDemoWorkerSeconds + ' s')),
                   kDemoWorkerSeconds * 1000);
        worker.postMessage({ module: programModule, code: programCode, first: part.first,
                             last: part.last });
      })));
      const archive = new Uint8Array(total);
      made.forEach((bytes, i) => {
        if (bytes.length !== parts[i].to - parts[i].from) throw new Error('a part of a wrong size');
        archive.set(bytes, parts[i].from);
      });
      state.demoWorkers = parts.length;
      return archive;
    } finally {
      for (const worker of running) worker.terminate();
      URL.revokeObjectURL(source);
    }
  }
  // The demo almanac into the storage: made by `karvonel-tool demo`'s own code in the one
  // file, fetched on the site. Without it the program says what is missing, as on a PC.
  // A run the page has started again while this waited (an almanac picked) has a file system
  // of its own, and is not given the demo.
  async function bringDemo() {
    const run = runNumber;
    if (embeddedWasm) {
      const start = performance.now();
      let made = null;
      try {
        made = await demoFromWorkers();
      } catch (e) {
        console.warn('karvonel: the demo almanac is made without workers (' + e + ')');
      }
      if (run !== runNumber) return;
      if (made) {
        FS.writeFile(kStore + '/KARVONEL.DAT', made);
        state.demoMs = performance.now() - start;
        return;
      }
      // Made in memory and then stored: the command's sync of a file on the storage would
      // wait for the browser, and nothing here waits.
      const status = withText(kMade, (folder) => Module._kv_make_demo(folder));
      state.demoMs = performance.now() - start;
      if (status === 0) {
        FS.writeFile(kStore + '/KARVONEL.DAT', FS.readFile(kMade + '/KARVONEL.DAT'));
        FS.unlink(kMade + '/KARVONEL.DAT');
      } else {
        console.error('karvonel: the demo almanac was not made (' + status + ')');
      }
      return;
    }
    const bytes = await fetchFile('KARVONEL.DAT');
    if (run !== runNumber) return;
    if (bytes) FS.writeFile(kStore + '/KARVONEL.DAT', bytes);
  }
  // The program's code, a function of the page's Module: each call makes a new instance of
  // the program, with a file system of its own (karvonel.js run as a script would make one
  // only). And the page's side of the program as start() makes it, before a run adds its own.
  let program = null, pageSide = null;
  function runProgram() {
    if (pageSide) {
      window.Module = Object.assign({}, pageSide);
    } else {
      pageSide = Object.assign({}, window.Module);
    }
    program(window.Module);
  }
  // The reader started again in this page: the run before is left where it waits, and
  // nothing it queued or showed goes over to the new one.
  function runAgain(files, args) {
    runNumber++;
    wake = null;
    events.length = 0;
    keyTime = null;
    persisting = null;
    persistAgain = false;
    terminal.textContent = '';
    errors.textContent = '';
    document.getElementById('fatal').hidden = true;
    if (again) {
      again.remove();
      again = null;
    }
    state = newState();
    window.karvonel = state;
    carried = files;
    runArgs = args;
    try {
      runProgram();
    } catch (e) {
      showFailure(T('error') + e);
    }
  }
  async function start() {
    if (embeddedWasm && !canGunzip) {
      showFailure(T('tooOld'));
      return;
    }
    const wasm = embeddedWasm ? await gunzip(fromBase64(embeddedWasm.textContent))
                              : await fetchFile('karvonel.wasm');
    if (wasm && embeddedWasm) {
      // Compiled here, while the script unpacks, and kept for the workers and for a run the
      // page starts again.
      const compiling = WebAssembly.compile(wasm);
      Module.instantiateWasm = (imports, receive) => {
        compiling.then((module) => {
          programModule = module;
          return WebAssembly.instantiate(module, imports);
        }).then((instance) => receive(instance, programModule),
                (e) => showFailure(T('error') + e));
        return {};
      };
    } else if (wasm) {
      Module.wasmBinary = wasm;
    }
    let code;
    if (embeddedCode) {
      code = new TextDecoder().decode(await gunzip(fromBase64(embeddedCode.textContent)));
      programCode = code;
    } else {
      const response = await fetch('karvonel.js');
      if (!response.ok) throw new Error('karvonel.js: ' + response.status);
      code = await response.text();
    }
    program = new Function('Module', code);
    runProgram();
  }
  fit();
  start().catch((e) => showFailure(T('error') + e));
})();
