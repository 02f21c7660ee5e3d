// SPDX-License-Identifier: GPL-2.0-or-later
// The page's controls around the game: its words in the edition's language,
// the touch keys, the phone's keyboard, the language and the screen's look.
'use strict';

(function () {
    const page = window.zambreloPage;
    const texts = page.texts;
    const canvas = document.getElementById('screen');
    const touch = document.getElementById('touch');
    const touchButton = document.getElementById('touch-button');
    const typing = document.getElementById('typing');
    const typeButton = document.getElementById('type-button');

    // ---- the page's words -------------------------------------------------------

    document.documentElement.lang = page.edition;
    for (const element of document.querySelectorAll('[data-text]')) {
        const name = element.dataset.text;
        const label = texts[name];
        const title = texts[name + '_title'];
        if (element.tagName === 'BUTTON' && !element.dataset.code && element !== typeButton) {
            element.textContent = label;
        } else if (element.tagName === 'OPTION') {
            element.textContent = label;
            continue;
        } else {
            element.setAttribute('aria-label', label);
        }
        element.title = title || label;
    }
    for (const key of document.querySelectorAll('#commands [data-key]')) {
        const letter = document.createElement('b');
        letter.textContent = key.dataset.key;
        const word = document.createElement('span');
        word.textContent = texts.commands[key.dataset.key];
        key.append(letter, word);
        key.setAttribute('aria-label', key.dataset.key + ' ' + word.textContent);
    }

    // ---- the touch keys ---------------------------------------------------------

    // Shown by themselves where the pointer is a finger, and on request
    // anywhere; the choice is remembered.
    function showTouch(shown) {
        touch.hidden = !shown;
        touchButton.setAttribute('aria-pressed', shown ? 'true' : 'false');
        document.body.classList.toggle('with-touch', shown);
        page.fit();
    }
    const touchChoice = localStorage.getItem('zambrelo.touch');
    showTouch(touchChoice === null ? matchMedia('(pointer: coarse)').matches : touchChoice === '1');
    touchButton.addEventListener('click', (e) => {
        showTouch(touch.hidden);
        localStorage.setItem('zambrelo.touch', touch.hidden ? '0' : '1');
        if (e.detail > 0) canvas.focus();
    });

    // A key of the pad or of the commands: as the keyboard's key of that
    // code, or the letter it types. Held, a direction repeats as a held
    // key does.
    function press(key) {
        if (key.dataset.code) page.enterKey(key.dataset.code, '', false, performance.now());
        else page.enterKey('', key.dataset.key, false, performance.now());
    }
    let repeat = 0;
    function stopRepeat() {
        clearTimeout(repeat);
        repeat = 0;
    }
    for (const key of document.querySelectorAll('#pad [data-code], #commands [data-key]')) {
        key.addEventListener('pointerdown', (e) => {
            e.preventDefault();   // the focus stays where it was, and no long-press menu
            press(key);
            if (!key.closest('#pad') || key.id === 'action') return;
            stopRepeat();
            const again = () => {
                press(key);
                repeat = setTimeout(again, 120);
            };
            repeat = setTimeout(again, 450);
        });
        // Enter or Space on a focused touch key.
        key.addEventListener('click', (e) => {
            if (e.detail === 0) press(key);
        });
    }
    for (const end of ['pointerup', 'pointercancel']) document.addEventListener(end, stopRepeat);
    touch.addEventListener('contextmenu', (e) => e.preventDefault());

    // A tap on the screen is the action key, once the first has started the sound.
    canvas.addEventListener('pointerdown', (e) => {
        if (e.pointerType === 'mouse') return;
        if (page.gestured()) page.enterKey('Enter', '', false, performance.now());
    });

    // The phone's own keyboard comes up for a focused text input, whose
    // letters page.js hands to the game.
    typeButton.addEventListener('pointerdown', (e) => e.preventDefault());
    typeButton.addEventListener('click', () => {
        if (document.activeElement === typing) typing.blur();
        else typing.focus();
    });
    typing.addEventListener('focus', () => typeButton.setAttribute('aria-pressed', 'true'));
    typing.addEventListener('blur', () => typeButton.setAttribute('aria-pressed', 'false'));

    // ---- the language and the look --------------------------------------------------

    // The edition is the address's ?lang= (page.js puts the one last
    // chosen there); a choice made here is kept and opens the page again
    // in that edition. Two buttons rather than a list, whose arrow keys
    // would restart the game on the way through.
    for (const choice of document.querySelectorAll('#language [data-lang]')) {
        const current = choice.dataset.lang === page.edition;
        choice.setAttribute('aria-pressed', current ? 'true' : 'false');
        choice.addEventListener('click', () => {
            if (current) return;
            localStorage.setItem('zambrelo.lang', choice.dataset.lang);
            const address = new URL(location.href);
            address.searchParams.set('lang', choice.dataset.lang);
            location.assign(address.href);
        });
    }

    // The window's monitor looks and contrast colours, by their order in
    // the game's table (display_look): only what is shown changes.
    const monitors = ['colour', 'green', 'amber', 'white'];
    const colourSets = ['cga', 'contrast'];
    const look = document.getElementById('look');
    function setLook(value) {
        const [monitor, colours] = value.split(' ');
        if (!monitors.includes(monitor) || !colourSets.includes(colours)) return;
        look.value = value;
        if (window.Module && Module._web_set_look)
            Module._web_set_look(monitors.indexOf(monitor), colourSets.indexOf(colours));
    }
    look.addEventListener('change', () => {
        localStorage.setItem('zambrelo.look', look.value);
        setLook(look.value);
    });
    page.applyLook = () => setLook(localStorage.getItem('zambrelo.look') || 'colour cga');
})();
