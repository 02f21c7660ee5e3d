# SPDX-License-Identifier: CC-BY-SA-4.0
# Drawing toolkit for the one-bit pictures: tones, patterns, dithering, output.
#
# A sheet is a greyscale image whose values are *what to print* there, not
# grey levels: 0 is bare paper, 1..16 an ordered-dither density (16 is solid
# ink) and the values from PATTERN_BASE up name a texture (bricks, waves...).
# Shapes are painted with PIL's ImageDraw in painter's order; `to_bits`
# turns the sheet into ink bits at the very end, so every texture stays
# aligned to the screen grid whatever shape it fills.

from PIL import Image, ImageDraw

PAPER = 0
INK = 16

# 4x4 Bayer matrix: density d inks the cells whose rank is below d.
BAYER = [[0, 8, 2, 10],
         [12, 4, 14, 6],
         [3, 11, 1, 9],
         [15, 7, 13, 5]]


def _bricks(x, y):
    row = y // 3
    if y % 3 == 2:
        return True
    return (x + (row % 2) * 4) % 8 == 0


def _tiles(x, y):
    # roof tiles: a course every 3 rows, joints staggered
    row = y // 3
    if y % 3 == 2:
        return True
    return (x + (row % 2) * 3) % 6 == 0 and y % 3 == 0


def _waves(x, y):
    # short crests every fourth row, scattered so no diagonal shows
    if y % 4 != 0:
        return False
    u = x + _hash(0, y) % 13
    return u % 9 < 4 and _hash(u // 9, y) < 210


def _waves_dense(x, y):
    if y % 3 != 0:
        return _hash(x, y) < 12
    u = x + _hash(1, y) % 11
    return u % 7 < 4 and _hash(u // 7, y) < 230


def _planks(x, y):
    return x % 4 == 0 or (y + (x // 4) * 7) % 13 == 0


def _hlines(x, y):
    return y % 2 == 0


def _hlines3(x, y):
    return y % 3 == 0


def _vlines(x, y):
    return x % 2 == 0


def _diag(x, y):
    return (x + y) % 4 == 0


def _cross(x, y):
    return (x + y) % 4 == 0 or (x - y) % 4 == 0


def _hash(x, y):
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h >> 8) & 0xFF


def _foliage(x, y):
    # clumps of leaves: clusters of ink with paper gaps
    return _hash(x // 2, y // 2) < 140 and _hash(x, y) < 200


def _grass(x, y):
    return y % 3 == 0 and _hash(x, y // 3) < 60


def _stone(x, y):
    # masonry: courses of 4 rows, blocks of uneven length
    row = y // 4
    if y % 4 == 3:
        return True
    return (x + _hash(row, 7) % 8) % (6 + _hash(x // 6, row) % 4) == 0


def _paving(x, y):
    # large flagstones: sparse joints, for quays and squares
    row = y // 6
    if y % 6 == 5:
        return x % 2 == 0
    return (x + (row % 2) * 7) % 14 == 0


def _rock(x, y):
    # natural rock: patches of uneven shade crossed by a few cracks
    t = 3 + _hash(x // 4 + (y // 3) % 2 * 2, y // 3) % 9
    if t > BAYER[y % 4][x % 4]:
        return True
    return (2 * x + y) % 13 == 0 and _hash(x // 5, y // 5) < 90


def _thatch(x, y):
    return (x + 2 * y) % 5 == 0 or y % 4 == 0 and x % 2 == 0


def _checker(x, y):
    return (x + y) % 2 == 0


PATTERN_BASE = 100
PATTERNS = {
    'bricks': _bricks, 'tiles': _tiles, 'waves': _waves,
    'waves_dense': _waves_dense, 'planks': _planks, 'hlines': _hlines,
    'hlines3': _hlines3, 'vlines': _vlines, 'diag': _diag, 'cross': _cross,
    'foliage': _foliage, 'grass': _grass, 'stone': _stone, 'rock': _rock,
    'paving': _paving,
    'thatch': _thatch, 'checker': _checker,
}
_PATTERN_IDS = {name: PATTERN_BASE + i for i, name in enumerate(PATTERNS)}
_PATTERN_FUNCS = {PATTERN_BASE + i: f for i, f in enumerate(PATTERNS.values())}


def tone(t):
    """A fill value: a density 0..16 or the name of a pattern."""
    if t is None:
        return None
    if isinstance(t, str):
        return _PATTERN_IDS[t]
    return max(0, min(INK, int(t)))


class Sheet:
    def __init__(self, w, h, fill=PAPER):
        self.w, self.h = w, h
        self.img = Image.new('L', (w, h), tone(fill))
        self.d = ImageDraw.Draw(self.img)

    # --- shapes --------------------------------------------------------
    def rect(self, x0, y0, x1, y1, fill, outline=None):
        self.d.rectangle([x0, y0, x1, y1], fill=tone(fill),
                         outline=None if outline is None else tone(outline))

    def poly(self, pts, fill, outline=None):
        self.d.polygon(pts, fill=tone(fill),
                       outline=None if outline is None else tone(outline))

    def ellipse(self, x0, y0, x1, y1, fill, outline=None):
        self.d.ellipse([x0, y0, x1, y1], fill=tone(fill),
                       outline=None if outline is None else tone(outline))

    def line(self, pts, t=INK, width=1):
        self.d.line(pts, fill=tone(t), width=width)

    def dot(self, x, y, t=INK):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.img.putpixel((x, y), tone(t))

    def hgrad(self, x0, y0, x1, y1, t_top, t_bottom):
        """A band whose density moves from t_top to t_bottom downwards."""
        n = max(1, y1 - y0)
        for y in range(y0, y1 + 1):
            t = t_top + (t_bottom - t_top) * (y - y0) / n
            self.d.line([(x0, y), (x1, y)], fill=tone(round(t)))

    def bitmap(self, x, y, rows, t=INK, paper=None):
        """Hand-drawn pixels: '#' ink, '.' paper (if given), others kept."""
        for j, row in enumerate(rows):
            for i, c in enumerate(row):
                if c == '#':
                    self.dot(x + i, y + j, t)
                elif c == '.' and paper is not None:
                    self.dot(x + i, y + j, paper)

    # --- output --------------------------------------------------------
    def to_bits(self):
        """Rows of booleans, True where ink is printed."""
        px = self.img.load()
        out = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                v = px[x, y]
                if v >= PATTERN_BASE:
                    f = _PATTERN_FUNCS.get(v)
                    row.append(bool(f and f(x, y)))
                else:
                    row.append(v > BAYER[y % 4][x % 4])
            out.append(row)
        return out

    def save(self, path):
        """1-bit PNG: black pixels are ink (set bits), white are paper."""
        bits = self.to_bits()
        img = Image.new('1', (self.w, self.h), 1)
        px = img.load()
        for y, row in enumerate(bits):
            for x, b in enumerate(row):
                if b:
                    px[x, y] = 0
        img.save(path, optimize=True)


# Screen colours of the game's palette, as the window shows them.
SCREEN_RGB = [(0, 0, 0), (0, 170, 0), (170, 0, 0), (170, 85, 0)]


def preview(png_path, out_path, scale=4):
    """The picture as the game shows it (ink black on brown paper), enlarged
    with the screen's tall pixels (4:3 of 320x200)."""
    src = Image.open(png_path).convert('1')
    w, h = src.size
    rgb = Image.new('RGB', (w, h))
    sp, dp = src.load(), rgb.load()
    for y in range(h):
        for x in range(w):
            dp[x, y] = SCREEN_RGB[0] if sp[x, y] == 0 else SCREEN_RGB[3]
    rgb = rgb.resize((w * scale, h * scale * 6 // 5), Image.NEAREST)
    rgb.save(out_path)


def sheet_of(paths, out_path, cols, scale=2, gap=6):
    """Several pictures side by side, for reviewing a set at once."""
    imgs = [Image.open(p).convert('1') for p in paths]
    w = max(i.size[0] for i in imgs)
    h = max(i.size[1] for i in imgs)
    rows = (len(imgs) + cols - 1) // cols
    cw, ch = w * scale + gap, h * scale * 6 // 5 + gap
    out = Image.new('RGB', (cols * cw + gap, rows * ch + gap), (60, 60, 60))
    for k, src in enumerate(imgs):
        sw, sh = src.size
        rgb = Image.new('RGB', (sw, sh))
        sp, dp = src.load(), rgb.load()
        for y in range(sh):
            for x in range(sw):
                dp[x, y] = SCREEN_RGB[0] if sp[x, y] == 0 else SCREEN_RGB[3]
        rgb = rgb.resize((sw * scale, sh * scale * 6 // 5), Image.NEAREST)
        out.paste(rgb, (gap + (k % cols) * cw, gap + (k // cols) * ch))
    out.save(out_path)
