// SPDX-License-Identifier: GPL-2.0-or-later
// The page's side of the web backend: loading, the screen, the speaker, keys, buttons.
'use strict';

(function () {
    const width = 320, height = 200;
    const rate = 48000;

    const stage = document.getElementById('stage');
    const canvas = document.getElementById('screen');
    const loading = document.getElementById('loading');
    const loadingText = document.getElementById('loading-text');
    const loadingBar = document.getElementById('loading-bar');
    const soundHint = document.getElementById('sound-hint');
    const messages = document.getElementById('messages');
    const howto = document.getElementById('howto');
    const muteButton = document.getElementById('mute');

    // The edition the address asks for, or else the one last chosen on the
    // page (web/controls.js), which the address then names for the game
    // to read; the page speaks the edition's language.
    const address = new URL(location.href);
    const chosen = localStorage.getItem('zambrelo.lang');
    if (!address.searchParams.has('lang') && chosen === 'en') {
        address.searchParams.set('lang', chosen);
        history.replaceState(null, '', address.href);
    }
    const edition = new URLSearchParams(location.search).get('lang') === 'en' ? 'en' : 'fr';
    const texts = window.zambreloTexts[edition];
    const say = (name, values = {}) => texts[name].replace(/\{(\w+)\}/g, (_, v) => values[v]);

    // The screen at its own 320x200 pixels; the canvas shows it enlarged.
    const screen = document.createElement('canvas');
    screen.width = width;
    screen.height = height;
    const screenContext = screen.getContext('2d');
    const frame = screenContext.createImageData(width, height);
    const shown = canvas.getContext('2d');

    let running = false;
    let lastKeyMs = -1;
    let wake = () => {};   // ends the game's sleep

    function showMessage(line) {
        messages.hidden = false;
        messages.textContent += line + '\n';
        messages.scrollTop = messages.scrollHeight;
    }

    // A notice over the screen: loading, a refusal, the end of the game.
    function notice(text, asRefusal) {
        loading.hidden = false;
        loadingBar.hidden = true;
        loadingText.textContent = text;
        loadingText.className = asRefusal ? 'refusal' : '';
    }

    // ---- the screen ---------------------------------------------------------

    // The 4:3 picture as large as the stage allows, in device pixels: the
    // canvas holds the screen enlarged by whole pixels in each direction,
    // and the browser's linear scaling does the rest.
    function fit() {
        const ratio = window.devicePixelRatio || 1;
        const room = stage.getBoundingClientRect();
        let w = Math.min(room.width, room.height * 4 / 3);
        if (w < 80) w = 80;
        const pw = Math.floor(w * ratio), ph = Math.floor(pw * 3 / 4);
        canvas.width = width * Math.max(1, Math.floor(pw / width));
        canvas.height = height * Math.max(1, Math.floor(ph / height));
        canvas.style.width = pw / ratio + 'px';
        canvas.style.height = ph / ratio + 'px';
        draw();
    }

    // Rows top to bottom - 1 of the screen (all of it by default) into the canvas.
    function draw(top = 0, bottom = height) {
        const times = canvas.height / height;
        shown.imageSmoothingEnabled = false;
        shown.drawImage(screen, 0, top, width, bottom - top, 0, top * times, canvas.width, (bottom - top) * times);
    }

    // ---- the speaker --------------------------------------------------------

    const sound = {
        context: null,
        gain: null,
        post: null,        // schedules a chunk of Float32 samples
        expected: -1,      // the index of the sample after the last one handed over
        muted: localStorage.getItem('zambrelo.mute') === '1',
    };

    let gestured = false;   // a click, a tap or a key came: the page may sound

    // Browsers let a page make sound only after a click or a key.
    async function startSound() {
        gestured = true;
        soundHint.hidden = true;
        if (sound.context) {
            if (sound.context.state === 'suspended') {
                sound.context.resume();
                quietAfter(sound.context.currentTime);
            }
            return;
        }
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
            sound.context = new Context({sampleRate: rate});
        } catch (e) {
            showMessage(say('no_sound'));
            return;
        }
        sound.gain = sound.context.createGain();
        sound.gain.gain.value = sound.muted ? 0 : 1;
        sound.gain.connect(sound.context.destination);
        // Each chunk is a buffer of its own, started where the one before
        // ends: the browser's audio thread plays them with no script of
        // ours on it, and any page, secure context or not, may do so. A
        // chunk is due 30 ms after the wall time the game gives it, so that
        // the game's turns do not break the sound; when the one before ends
        // too far from there (a key moved the game's pace, the page was
        // busy), it starts at its own time, and what was to start after
        // that time is called off rather than heard twice.
        let next = 0;
        let waiting = [];   // [source, start] not yet ended
        sound.post = (chunk, dueMs) => {
            const context = sound.context;
            const now = context.currentTime;
            const due = now + (dueMs - performance.now()) / 1000 + 0.03;
            waiting = waiting.filter(([source, start]) => start + source.buffer.duration > now);
            if (Math.abs(next - due) > 0.015) {
                if (due < next) {
                    for (const [source, start] of waiting) if (start >= due) source.stop();
                    waiting = waiting.filter(([, start]) => start < due);
                }
                next = due;
            }
            if (next < now) next = now;
            const buffer = context.createBuffer(1, chunk.length, rate);
            buffer.copyToChannel(chunk, 0);
            const source = context.createBufferSource();
            source.buffer = buffer;
            source.connect(sound.gain);
            source.start(next);
            waiting.push([source, next]);
            next += chunk.length / rate;
            quietAfter(next);
        };
        if (sound.context.state === 'suspended') await sound.context.resume();
        soundHint.hidden = true;
    }

    // The audio thread costs its share of a core even playing nothing: two
    // seconds after the last sound has ended it is suspended, and the next
    // sound resumes it (its 30 ms of lead cover the resumption). The
    // speaker is at rest by then, so neither makes a click.
    let quietTimer = 0;
    function quietAfter(endsAt) {
        clearTimeout(quietTimer);
        const ms = (endsAt - sound.context.currentTime) * 1000 + 2000;
        quietTimer = setTimeout(() => {
            if (sound.context.state === 'running') sound.context.suspend();
        }, ms);
    }

    function setMuted(muted) {
        sound.muted = muted;
        localStorage.setItem('zambrelo.mute', muted ? '1' : '0');
        muteButton.setAttribute('aria-pressed', muted ? 'true' : 'false');
        if (sound.gain) sound.gain.gain.value = muted ? 0 : 1;
    }

    // ---- keys ---------------------------------------------------------------

    const encoder = new TextEncoder();
    const typing = document.getElementById('typing');

    function toggleFullscreen() {
        if (document.fullscreenElement) document.exitFullscreen();
        else if (stage.requestFullscreen) stage.requestFullscreen();
    }

    // The one way in for every key of the page, the keyboard's, the touch
    // keys' and the phone's typed letters: the key's DOM code and the text
    // it types, as the window's key table takes them. True when the game
    // took it.
    function enterKey(code, text, numLock, stampMs) {
        if (!running) return false;
        const bytes = encoder.encode(code + '\t' + text).subarray(0, 63);
        const buffer = Module._web_key_buffer();
        Module.HEAPU8.set(bytes, buffer);
        Module.HEAPU8[buffer + bytes.length] = 0;
        if (!Module._web_key(numLock ? 1 : 0, stampMs)) return false;
        lastKeyMs = stampMs;
        wake();
        return true;
    }

    // The game has the keys while the canvas has the focus, or nothing
    // has, or the text input that brings up a phone's keyboard.
    function gameHasKeys(target) {
        return !target || target === canvas || target === typing || target === document.body ||
               target === document.documentElement;
    }

    function backToGame() {
        if (!howto.hidden) document.getElementById('howto-button').click();
        canvas.focus();
    }

    document.addEventListener('keydown', (e) => {
        startSound();
        if (e.altKey && e.key === 'Enter') {
            toggleFullscreen();
            e.preventDefault();
            return;
        }
        // Tab moves the page's focus, which the game has no use for; Esc
        // from anywhere else gives the keys back to the game.
        if (e.key === 'Tab') return;
        if (e.key === 'Escape' && (!gameHasKeys(e.target) || e.target === typing)) {
            e.preventDefault();
            backToGame();
            return;
        }
        if (!gameHasKeys(e.target)) return;
        // The browser keeps its own shortcuts, F11 and F12.
        if ((e.ctrlKey || e.metaKey || e.altKey) && !e.getModifierState('AltGraph')) return;
        if (e.code === 'F11' || e.code === 'F12') return;
        // A phone's keyboard may give Enter and Backspace without a code.
        const code = e.code || (e.key === 'Enter' || e.key === 'Backspace' ? e.key : '');
        const text = [...e.key].length === 1 ? e.key : '';
        if (enterKey(code, text, e.getModifierState('NumLock'), e.timeStamp)) e.preventDefault();
    });

    // A phone's keyboard types into the text input without key codes: its
    // characters go to the game as typed keys.
    typing.addEventListener('input', () => {
        for (const character of typing.value) enterKey('', character, false, performance.now());
        typing.value = '';
    });
    document.addEventListener('pointerdown', startSound, true);

    // ---- buttons ------------------------------------------------------------

    // A click of the pointer gives the keys back to the game; Enter or
    // Space on a button leaves the focus there, for the next Tab.
    function button(id, action) {
        const b = document.getElementById(id);
        b.addEventListener('click', (e) => {
            action(b);
            if (e.detail > 0) canvas.focus();
        });
    }
    button('mute', () => setMuted(!sound.muted));
    button('fullscreen', toggleFullscreen);
    button('screenshot', () => {
        screen.toBlob((blob) => {
            const link = document.createElement('a');
            const stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
            link.download = 'zambrelo-' + stamp + '.png';
            link.href = URL.createObjectURL(blob);
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 1000);
        }, 'image/png');
    });
    const howtoButton = document.getElementById('howto-button');
    howtoButton.addEventListener('click', () => {
        howto.hidden = !howto.hidden;
        howtoButton.setAttribute('aria-expanded', howto.hidden ? 'false' : 'true');
        const text = document.getElementById('howto-text');
        if (!howto.hidden && !text.firstChild)
            fetch('howto-' + edition + '.html').then((r) => (r.ok ? r.text() : '')).then((t) => (text.innerHTML = t));
        if (!howto.hidden) howto.focus();
        else canvas.focus();
    });
    document.getElementById('howto-close').addEventListener('click', backToGame);
    setMuted(sound.muted);
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);

    // ---- the game's calls (EM_JS in the web backend) --------------------------

    const page = {
        firstFrameMs: -1,       // when the first picture was drawn, from the page's start
        keyLatenciesMs: [],     // from each key taken to the next picture drawn
        // For tests, the last few thousand of each: [reference ms, event's
        // time stamp ms, script name] of each key as it entered the game,
        // and [reference ms, page ms] of each picture drawn.
        keysEntered: [],
        presents: [],
        script: null,           // the bytes of the test script ?script=FILE names
        snapshots: {},          // a test script's snapshots: name to 16 KB of video memory
        soundLog: null,         // under a test script, the samples handed over: [first, samples]
        exitCode: null,

        // Only the band of rows that changed is drawn again: the idle blink
        // then costs the browser a few rows, not the whole picture.
        present(rgb) {
            const pixels = frame.data;
            let top = height, bottom = 0;
            for (let y = 0; y < height; ++y) {
                let changed = false;
                for (let i = y * width * 3, j = y * width * 4, end = i + width * 3; i < end; i += 3, j += 4) {
                    if (pixels[j] !== rgb[i] || pixels[j + 1] !== rgb[i + 1] || pixels[j + 2] !== rgb[i + 2] ||
                        pixels[j + 3] !== 255) {
                        changed = true;
                        pixels[j] = rgb[i];
                        pixels[j + 1] = rgb[i + 1];
                        pixels[j + 2] = rgb[i + 2];
                        pixels[j + 3] = 255;
                    }
                }
                if (changed) {
                    if (y < top) top = y;
                    bottom = y + 1;
                }
            }
            if (top < bottom) {
                screenContext.putImageData(frame, 0, 0, 0, top, width, bottom - top);
                draw(top, bottom);
            }
            const now = performance.now();
            if (page.firstFrameMs < 0) page.firstFrameMs = now;
            if (lastKeyMs >= 0) {
                page.keyLatenciesMs.push(now - lastKeyMs);
                lastKeyMs = -1;
            }
        },

        keyEntered(refMs, stampMs, name) {
            if (page.keysEntered.length >= 4000) page.keysEntered.splice(0, 1000);
            page.keysEntered.push([refMs, stampMs, name]);
        },

        presentedAt(refMs) {
            if (page.presents.length >= 4000) page.presents.splice(0, 1000);
            page.presents.push([refMs, performance.now()]);
        },

        sound(samples, first, dueMs) {
            if (page.soundLog) page.soundLog.push([first, Int16Array.from(samples)]);
            if (!sound.post || sound.context.state === 'closed') return;
            if (sound.context.state !== 'running') sound.context.resume();
            // The silences between sounds are not rendered: put short ones
            // back; after a long one the player has run dry and starts afresh.
            let gap = sound.expected >= 0 ? first - sound.expected : 0;
            if (gap < 0 || gap > rate / 4) gap = 0;
            const chunk = new Float32Array(gap + samples.length);
            for (let i = 0; i < samples.length; ++i) chunk[gap + i] = samples[i] / 32768;
            sound.expected = first + samples.length;
            sound.post(chunk, dueMs - gap * 1000 / rate);
        },

        hidden() { return document.hidden; },

        // The game's sleep: over after ms, or at once when a key came.
        sleep(ms) {
            return new Promise((resolve) => {
                const timer = setTimeout(resolve, ms);
                wake = () => {
                    clearTimeout(timer);
                    resolve();
                };
            });
        },

        snapshot(name, memory) { page.snapshots[name] = Array.from(memory); },

        // The video memory as it stands, for tests.
        videoMemory() {
            if (!running) return null;
            const at = Module._web_video_memory();
            return Array.from(Module.HEAPU8.subarray(at, at + 16384));
        },

        ended(code) {
            running = false;
            page.exitCode = code;
            soundHint.hidden = true;
            if (code === 0)
                notice(say('ended'), false);
            else
                notice(messages.textContent.trim() || say('stopped', {code}), true);
        },
    };
    window.zambreloPage = page;

    // For the page's controls (web/controls.js).
    page.edition = edition;
    page.texts = texts;
    page.enterKey = enterKey;
    page.gestured = () => gestured;
    page.fit = fit;

    // ---- loading --------------------------------------------------------------

    // A file with progress; null when it cannot be had, or holds more than
    // limit bytes (when a limit is given).
    async function fetchWithProgress(name, progress, limit) {
        let response;
        try {
            response = await fetch(name);
        } catch (e) {
            showMessage('zambrelo: ' + name + ' could not be loaded (' + e.message + ')');
            return null;
        }
        if (!response.ok) {
            showMessage('zambrelo: ' + name + ' could not be loaded (HTTP ' + response.status + ')');
            return null;
        }
        if (!response.body) return new Uint8Array(await response.arrayBuffer());
        const reader = response.body.getReader();
        const parts = [];
        let size = 0;
        for (;;) {
            const {done, value} = await reader.read();
            if (done) break;
            parts.push(value);
            size += value.length;
            progress(value.length);
            if (limit !== undefined && size > limit) {
                reader.cancel();
                showMessage('zambrelo: ' + name + ' cannot be read (larger than ' + (limit >> 20) + ' MiB)');
                return null;
            }
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const p of parts) {
            bytes.set(p, at);
            at += p.length;
        }
        return bytes;
    }

    // The islands' files under /data, as tools/web-pack.py laid them out.
    function unpackIsland(table, bytes) {
        let at = 0;
        for (const [path, size] of table) {
            const full = '/data/' + path;
            Module.FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
            Module.FS.writeFile(full, bytes.subarray(at, at + size));
            at += size;
        }
    }

    // The service worker keeps the page's files for a visit with no network
    // (web/sw.js). Browsers allow one over https and on localhost only.
    function registerServiceWorker() {
        if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
        navigator.serviceWorker.register('sw.js').catch((e) => console.warn('zambrelo: no offline copy: ' + e.message));
    }

    async function load() {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
            notice(say('no_wasm'), true);
            return;
        }
        // A browser fetches nothing for a page opened as a file.
        if (location.protocol === 'file:') {
            notice(say('from_file'), true);
            return;
        }
        fit();
        canvas.focus({preventScroll: true});   // the game has the keys from the start
        registerServiceWorker();
        // The build says what its files weigh, so the bar ends full.
        let loaded = 0;
        let expected = 0;
        const progress = (n) => {
            loaded += n;
            if (expected) loadingBar.value = Math.min(1, loaded / expected);
            loadingText.textContent = say('loading') + ' ' + Math.round(loaded / 1024) + ' KB';
        };
        fetch('build.json').then((r) => r.json()).then((build) => {
            for (const name in build.sizes) expected += build.sizes[name];
            progress(0);
        }).catch(() => {});
        // A test script is a file beside the page: the game takes its keys
        // instead of the keyboard's.
        const scriptName = new URLSearchParams(location.search).get('script');
        let scriptFile = null;
        if (scriptName !== null) {
            const url = new URL(scriptName, location.href);
            if (url.origin !== location.origin) {
                notice('zambrelo: the script ' + scriptName + ' is not one of this site\'s files', true);
                return;
            }
            // The limit of the program's own script reader.
            scriptFile = fetchWithProgress(url.href, () => {}, 8 << 20);
        }
        const [wasm, tableBytes, island] = await Promise.all(
            ['zambrelo.wasm', 'island.json', 'island.bin'].map((name) => fetchWithProgress(name, progress)));
        if (scriptFile) {
            const bytes = await scriptFile;
            if (!bytes) {
                notice(messages.textContent.trim(), true);
                return;
            }
            page.script = bytes;   // as the file holds them: the game's parser judges them
            page.soundLog = [];
        }
        if (!wasm) {
            notice(say('not_loaded', {why: messages.textContent.trim()}), true);
            return;
        }
        let table = null;
        try {
            if (tableBytes) table = JSON.parse(new TextDecoder().decode(tableBytes));
        } catch (e) {
            showMessage('zambrelo: island.json is damaged (' + e.message + ')');
        }
        window.Module = {
            wasmBinary: wasm,
            // Without its island the game still starts, and refuses in its own words.
            preRun: [() => {
                if (table && island) unpackIsland(table, island);
            }],
            onRuntimeInitialized: () => {
                running = true;
                if (page.applyLook) page.applyLook();
                loading.hidden = true;
                if (!gestured) {
                    soundHint.textContent = say(matchMedia('(pointer: coarse)').matches ? 'sound_hint_touch' : 'sound_hint');
                    soundHint.hidden = false;
                }
            },
            print: showMessage,
            printErr: showMessage,
            onAbort: (what) => notice(say('aborted', {why: what}), true),
        };
        const script = document.createElement('script');
        script.src = 'zambrelo.js';
        script.onerror = () => notice(say('no_script'), true);
        document.body.appendChild(script);
    }

    load();
})();
