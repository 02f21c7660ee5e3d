// SPDX-License-Identifier: GPL-2.0-or-later
// The reference pages' picture: picture.png (the game's screen as its page
// showed it) drawn once into a canvas of the size the game's page gave its
// own, which reference.json tells.
'use strict';

window.referenceReady = fetch('reference.json').then((r) => r.json()).then((size) => new Promise((done) => {
    const canvas = document.getElementById('screen');
    canvas.width = size.width;
    canvas.height = size.height;
    canvas.style.width = size.cssWidth + 'px';
    canvas.style.height = size.cssHeight + 'px';
    const picture = new Image();
    picture.onload = () => {
        const g = canvas.getContext('2d');
        g.imageSmoothingEnabled = false;
        g.drawImage(picture, 0, 0, canvas.width, canvas.height);
        done(size);
    };
    picture.src = 'picture.png';
}));
