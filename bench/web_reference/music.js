// SPDX-License-Identifier: GPL-2.0-or-later
// The day's music as the game's page plays it: the same 48 kHz chunks
// (music.bin: for each, its first sample's index and its length as two
// little-endian 32-bit numbers, then its 16-bit samples), each a buffer of
// its own started where the last ends, handed over every 20 ms about 30 ms
// ahead, over and over.
'use strict';

window.referenceReady.then(() => fetch('music.bin')).then((r) => r.arrayBuffer()).then((bytes) => {
    const rate = 48000;
    const chunks = [];
    const view = new DataView(bytes);
    for (let at = 0; at < bytes.byteLength;) {
        const first = view.getUint32(at, true), length = view.getUint32(at + 4, true);
        const samples = new Float32Array(length);
        for (let i = 0; i < length; ++i) samples[i] = view.getInt16(at + 8 + 2 * i, true) / 32768;
        chunks.push([first, samples]);
        at += 8 + 2 * length;
    }
    const span = chunks[chunks.length - 1][0] + chunks[chunks.length - 1][1].length;
    const context = new AudioContext({sampleRate: rate});
    const start = context.currentTime + 0.1;
    let next = 0, round = 0;
    function post() {
        const until = context.currentTime + 0.03;
        for (;;) {
            const [first, samples] = chunks[next];
            const at = start + (round * span + first) / rate;
            if (at > until) break;
            const buffer = context.createBuffer(1, samples.length, rate);
            buffer.copyToChannel(samples, 0);
            const source = context.createBufferSource();
            source.buffer = buffer;
            source.connect(context.destination);
            source.start(Math.max(at, context.currentTime));
            if (++next === chunks.length) {
                next = 0;
                ++round;
            }
        }
        setTimeout(post, 20);
    }
    post();
    window.referencePlaying = true;
});
