// SPDX-License-Identifier: GPL-2.0-or-later
// The floor of a page that shows the idle game: the cost of ten pictures a
// second in which one 8x8 cell changes, drawn as the game's page draws a
// change (the rows of the cell, across the canvas), and nothing else.
'use strict';

window.referenceReady.then(() => {
    const canvas = document.getElementById('screen');
    const g = canvas.getContext('2d');
    const rowsAcross = canvas.height / 200;
    const band = new OffscreenCanvas(canvas.width, 8 * rowsAcross);
    const picture = g.getImageData(0, 100 * rowsAcross, canvas.width, 8 * rowsAcross);
    let lit = false;
    setInterval(() => {
        lit = !lit;
        const b = band.getContext('2d');
        b.putImageData(picture, 0, 0);
        if (lit) {
            b.fillStyle = '#55ff55';
            b.fillRect(160 * canvas.width / 320, 0, 8 * canvas.width / 320, 8 * rowsAcross);
        }
        g.drawImage(band, 0, 100 * rowsAcross);
    }, 100);
    window.referencePlaying = true;
});
