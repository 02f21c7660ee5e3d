# SPDX-License-Identifier: CC-BY-SA-4.0
# Building blocks of the 32 x 40 figures: head-and-shoulders portraits put
# together from a head, a face, hair, beard, hat and clothes, and a few
# plain objects.
#
# The box is small and its pixels tall, so shapes are bold: an ink outline
# round a paper face, ink or dithered hair and clothes, eyes of two pixels.

import ink
from ink import INK, PAPER

W, H = 32, 40
CX = 16             # the figure's axis


def new():
    return ink.Sheet(W, H)


# --- body -------------------------------------------------------------------

def shoulders(s, fill=12, top=28, width=15, lapels=None, collar=None):
    """The upper body, filling the box's bottom; lapels: None, 'shirt'
    (open jacket over a shirt and tie), 'vneck', 'buttons', 'roll'
    (polo neck); collar: None or 'clerical'."""
    s.poly([(CX - width, H), (CX - width, top + 6), (CX - width + 4, top),
            (CX + width - 4, top), (CX + width, top + 6), (CX + width, H)],
           fill, INK)
    # neck
    s.rect(CX - 3, top - 5, CX + 3, top + 1, PAPER)
    s.line([(CX - 3, top - 5), (CX - 3, top)], INK)
    s.line([(CX + 3, top - 5), (CX + 3, top)], INK)
    if lapels == 'shirt':
        s.poly([(CX - 4, top), (CX + 4, top), (CX, top + 10)], PAPER, INK)
        s.poly([(CX - 1, top + 2), (CX + 1, top + 2), (CX + 1, top + 9),
                (CX, top + 10), (CX - 1, top + 9)], INK)
        s.line([(CX - 5, top), (CX - 1, top + 12), (CX - 3, H)], INK)
        s.line([(CX + 5, top), (CX + 1, top + 12), (CX + 3, H)], INK)
    elif lapels == 'vneck':
        s.poly([(CX - 4, top), (CX + 4, top), (CX, top + 7)], PAPER, INK)
    elif lapels == 'buttons':
        s.line([(CX, top + 1), (CX, H)], INK)
        for y in range(top + 4, H, 4):
            s.dot(CX + 2, y, PAPER)
            s.dot(CX + 2, y, PAPER if fill in (16, 14, 13, 12) else INK)
    elif lapels == 'roll':
        s.rect(CX - 5, top - 2, CX + 5, top + 2, 'hlines', INK)
    if collar == 'clerical':
        s.rect(CX - 2, top - 1, CX + 2, top + 1, PAPER, INK)


def white_coat(s, top=28):
    """A doctor's coat: paper with a dark shirt and stethoscope."""
    shoulders(s, PAPER, top, lapels='shirt')
    s.line([(CX - 8, top + 1), (CX - 9, top + 8), (CX - 6, top + 12)], INK)
    s.line([(CX + 7, top + 1), (CX + 8, top + 7)], INK)
    s.ellipse(CX + 6, top + 7, CX + 10, top + 10, None, INK)
    s.line([(CX - 11, top + 14), (CX - 5, top + 14)], INK)  # pocket


# --- head -------------------------------------------------------------------

def head(s, top=5, w=7, h=10, jaw=0):
    """An oval head around the axis: half-width w, half-height h; jaw widens
    the chin. Returns the face's reference row (the eyes)."""
    s.ellipse(CX - w, top, CX + w, top + 2 * h, PAPER, INK)
    if jaw:
        s.poly([(CX - w, top + h), (CX - w + 1, top + 2 * h - 2),
                (CX - 3, top + 2 * h + 1), (CX + 3, top + 2 * h + 1),
                (CX + w - 1, top + 2 * h - 2), (CX + w, top + h)], PAPER)
        s.line([(CX - w, top + h), (CX - w + 1, top + 2 * h - 2),
                (CX - 3, top + 2 * h + 1), (CX + 3, top + 2 * h + 1),
                (CX + w - 1, top + 2 * h - 2), (CX + w, top + h)], INK)
    # ears
    s.rect(CX - w - 1, top + h - 2, CX - w, top + h + 1, PAPER, INK)
    s.rect(CX + w, top + h - 2, CX + w + 1, top + h + 1, PAPER, INK)
    return top + h - 1


def eyes(s, y, kind='dots', gap=3):
    if kind == 'dots':
        for x in (CX - gap - 1, CX + gap):
            s.rect(x, y, x + 1, y + 1, INK)
    elif kind == 'small':
        for x in (CX - gap - 1, CX + gap):
            s.rect(x, y, x + 1, y, INK)
    elif kind == 'closed':
        for x in (CX - gap - 2, CX + gap):
            s.line([(x, y + 1), (x + 2, y + 1)], INK)
    elif kind == 'glasses':
        for x in (CX - gap - 3, CX + gap - 1):
            s.rect(x, y - 1, x + 4, y + 2, None, INK)
            s.dot(x + 2, y + 1)
        s.line([(CX - gap + 1, y), (CX + gap - 1, y)], INK)
    elif kind == 'dark':     # sunglasses
        for x in (CX - gap - 3, CX + gap - 1):
            s.rect(x, y - 1, x + 4, y + 2, INK)
        s.line([(CX - gap + 1, y), (CX + gap - 1, y)], INK)
    elif kind == 'patch':
        s.rect(CX - gap - 2, y - 1, CX - gap + 1, y + 2, INK)
        s.line([(CX - 7, y - 4), (CX + 7, y - 1)], INK)
        s.rect(CX + gap, y, CX + gap + 1, y + 1, INK)
    elif kind == 'wide':
        for x in (CX - gap - 2, CX + gap - 1):
            s.rect(x, y - 1, x + 2, y + 1, None, INK)
            s.dot(x + 1, y)


def brows(s, y, kind='flat', gap=3):
    if kind == 'flat':
        s.line([(CX - gap - 2, y), (CX - gap + 1, y)], INK)
        s.line([(CX + gap - 1, y), (CX + gap + 2, y)], INK)
    elif kind == 'angry':
        s.line([(CX - gap - 2, y - 1), (CX - 1, y + 1)], INK)
        s.line([(CX + 1, y + 1), (CX + gap + 2, y - 1)], INK)
    elif kind == 'sad':
        s.line([(CX - gap - 2, y + 1), (CX - 1, y - 1)], INK)
        s.line([(CX + 1, y - 1), (CX + gap + 2, y + 1)], INK)
    elif kind == 'bushy':
        s.rect(CX - gap - 2, y - 1, CX - gap + 1, y, INK)
        s.rect(CX + gap - 1, y - 1, CX + gap + 2, y, INK)


def nose(s, y, kind='plain'):
    if kind == 'plain':
        s.line([(CX, y), (CX, y + 3), (CX + 1, y + 3)], INK)
    elif kind == 'big':
        s.line([(CX, y), (CX - 1, y + 3), (CX, y + 4), (CX + 2, y + 4)], INK)
        s.dot(CX + 2, y + 3)
    elif kind == 'hook':
        s.line([(CX, y), (CX + 2, y + 2), (CX + 1, y + 4), (CX - 1, y + 4)],
               INK)
    elif kind == 'button':
        s.dot(CX - 1, y + 3)
        s.dot(CX + 1, y + 3)


def mouth(s, y, kind='flat'):
    if kind == 'flat':
        s.line([(CX - 2, y), (CX + 2, y)], INK)
    elif kind == 'smile':
        s.line([(CX - 3, y - 1), (CX - 2, y), (CX + 2, y), (CX + 3, y - 1)],
               INK)
    elif kind == 'frown':
        s.line([(CX - 3, y + 1), (CX - 2, y), (CX + 2, y), (CX + 3, y + 1)],
               INK)
    elif kind == 'open':
        s.ellipse(CX - 2, y - 1, CX + 2, y + 2, INK)
    elif kind == 'grin':
        s.rect(CX - 3, y - 1, CX + 3, y + 1, INK)
        s.line([(CX - 2, y), (CX + 2, y)], PAPER)
    elif kind == 'lips':
        s.rect(CX - 2, y - 1, CX + 2, y, INK)


def face(s, y, eye='dots', brow='flat', nose_kind='plain', mouth_kind='flat',
         gap=3):
    brows(s, y - 2, brow, gap)
    eyes(s, y, eye, gap)
    nose(s, y + 1, nose_kind)
    mouth(s, y + 7, mouth_kind)


# --- hair and beards --------------------------------------------------------

def hair(s, top=5, w=7, h=10, kind='short', fill=INK):
    """Hair over a head drawn by `head` with the same top, w and h."""
    if kind == 'short':
        s.ellipse(CX - w, top, CX + w, top + 8, fill, INK)
        s.rect(CX - w + 1, top + 5, CX + w - 1, top + 7, PAPER)
        s.line([(CX - w + 1, top + 5), (CX + w - 2, top + 3)], INK)
    elif kind == 'parted':
        s.ellipse(CX - w - 1, top - 1, CX + w + 1, top + 9, fill, INK)
        s.poly([(CX - w + 1, top + 8), (CX - 2, top + 3), (CX + w - 1, top + 5),
                (CX + w - 1, top + 9), (CX - w + 1, top + 9)], PAPER)
        s.line([(CX - w + 1, top + 8), (CX - 2, top + 3),
                (CX + w - 1, top + 5)], INK)
    elif kind == 'bald':
        s.line([(CX - w, top + 7), (CX - w, top + 11)], INK, 2)
        s.line([(CX + w, top + 7), (CX + w, top + 11)], INK, 2)
        s.line([(CX - 4, top + 2), (CX - 2, top + 1)], PAPER)
    elif kind == 'long':        # the mass behind the head and shoulders
        s.poly([(CX - w - 3, top + 2 * h + 8), (CX - w - 2, top + 3),
                (CX - w + 2, top - 1), (CX + w - 2, top - 1),
                (CX + w + 2, top + 3), (CX + w + 3, top + 2 * h + 8)],
               fill, INK)
    elif kind == 'long_front':  # parted over the forehead
        s.poly([(CX - w - 1, top + 12), (CX - w, top + 3), (CX - 3, top),
                (CX + 3, top), (CX + w, top + 3), (CX + w + 1, top + 12),
                (CX + w - 1, top + 6), (CX, top + 3), (CX - w + 1, top + 6)],
               fill, INK)
    elif kind == 'bun':
        s.ellipse(CX - w, top, CX + w, top + 8, fill, INK)
        s.rect(CX - w + 1, top + 5, CX + w - 1, top + 7, PAPER)
        s.line([(CX - w + 1, top + 5), (CX, top + 3), (CX + w - 1, top + 5)],
               INK)
        s.ellipse(CX - 4, top - 5, CX + 4, top + 1, fill, INK)
    elif kind == 'curly':
        for (x, y) in ((-6, 2), (-2, 0), (2, 0), (6, 2), (-8, 6), (8, 6)):
            s.ellipse(CX + x - 3, top + y - 2, CX + x + 3, top + y + 3,
                      fill, INK)
        s.rect(CX - w + 2, top + 6, CX + w - 2, top + 7, PAPER)
    elif kind == 'spiky':
        pts = [(CX - w, top + 6)]
        for k in range(8):
            x = CX - w + k * 2 * w // 7
            pts.append((x, top - 3 if k % 2 else top + 1))
        pts.append((CX + w, top + 6))
        s.poly(pts, fill, INK)
        s.rect(CX - w + 1, top + 5, CX + w - 1, top + 6, PAPER)
    elif kind == 'fringe':      # straight hair to the jaw
        s.rect(CX - w - 2, top + 3, CX + w + 2, top + 2 * h - 2, fill, INK)
    elif kind == 'fringe_front':
        s.ellipse(CX - w - 1, top - 1, CX + w + 1, top + 9, fill, INK)
        s.rect(CX - w + 1, top + 7, CX + w - 1, top + 9, PAPER)
        s.line([(CX - w, top + 7), (CX + w, top + 7)], INK)
        s.line([(CX - w, top + 7), (CX - w, top + 2 * h - 2)], INK)
        s.line([(CX + w, top + 7), (CX + w, top + 2 * h - 2)], INK)


def beard(s, top=5, w=7, h=10, kind='full', fill=INK):
    chin = top + 2 * h
    if kind == 'full':
        s.poly([(CX - w, top + h), (CX - w + 1, chin - 1), (CX - 2, chin + 4),
                (CX + 2, chin + 4), (CX + w - 1, chin - 1), (CX + w, top + h),
                (CX + w - 3, top + h + 2), (CX + 3, top + h + 4),
                (CX - 3, top + h + 4), (CX - w + 3, top + h + 2)], fill, INK)
        s.line([(CX - 2, top + h + 6), (CX + 2, top + h + 6)], PAPER)
    elif kind == 'goatee':
        s.poly([(CX - 2, chin - 2), (CX + 2, chin - 2), (CX + 1, chin + 3),
                (CX - 1, chin + 3)], fill, INK)
    elif kind == 'moustache':
        s.poly([(CX - 4, top + h + 5), (CX - 1, top + h + 3),
                (CX + 1, top + h + 3), (CX + 4, top + h + 5),
                (CX + 1, top + h + 4), (CX - 1, top + h + 4)], fill, INK)
    elif kind == 'walrus':
        s.poly([(CX - 5, top + h + 7), (CX - 2, top + h + 3),
                (CX + 2, top + h + 3), (CX + 5, top + h + 7),
                (CX + 2, top + h + 5), (CX - 2, top + h + 5)], fill, INK)
    elif kind == 'stubble':
        s.poly([(CX - w + 1, top + h + 2), (CX - w + 2, chin - 1),
                (CX - 2, chin), (CX + 2, chin), (CX + w - 2, chin - 1),
                (CX + w - 1, top + h + 2)], 4)


# --- hats -------------------------------------------------------------------

def hat(s, top=5, w=7, kind='cap'):
    if kind == 'cap':           # a sailor's peaked cap
        s.poly([(CX - w - 1, top + 5), (CX - w + 1, top - 1),
                (CX + w - 1, top - 1), (CX + w + 1, top + 5)], INK)
        s.poly([(CX - w - 1, top + 5), (CX + w + 3, top + 5),
                (CX + w + 5, top + 7), (CX - w - 1, top + 7)], INK)
        s.line([(CX - w + 1, top + 3), (CX + w - 1, top + 3)], 6)
    elif kind == 'beret':
        s.ellipse(CX - w - 3, top - 2, CX + w + 2, top + 5, INK)
        s.line([(CX + 1, top - 2), (CX + 2, top - 4)], INK)
    elif kind == 'bowler':
        s.ellipse(CX - w + 1, top - 5, CX + w - 1, top + 5, INK)
        s.rect(CX - w - 3, top + 3, CX + w + 3, top + 4, INK)
    elif kind == 'tophat':
        s.rect(CX - w + 2, top - 9, CX + w - 2, top + 3, INK)
        s.line([(CX - w + 2, top), (CX + w - 2, top)], PAPER)
        s.rect(CX - w - 3, top + 3, CX + w + 3, top + 4, INK)
    elif kind == 'straw':
        s.rect(CX - w + 1, top - 3, CX + w - 1, top + 3, 'hlines', INK)
        s.line([(CX - w + 1, top + 1), (CX + w - 1, top + 1)], INK, 2)
        s.ellipse(CX - w - 6, top + 2, CX + w + 6, top + 6, 'hlines', INK)
        s.rect(CX - w + 1, top, CX + w - 1, top + 3, 'hlines', INK)
    elif kind == 'kepi':        # a policeman's flat-topped cap
        s.rect(CX - w + 1, top - 4, CX + w - 1, top + 4, INK)
        s.line([(CX - w + 1, top + 1), (CX + w - 1, top + 1)], PAPER)
        s.poly([(CX - w, top + 4), (CX + w + 4, top + 4), (CX + w, top + 7),
                (CX - w, top + 6)], INK)
        s.rect(CX - 1, top - 2, CX + 1, top - 1, PAPER)
    elif kind == 'scarf':       # a headscarf knotted under the chin
        s.ellipse(CX - w - 2, top - 2, CX + w + 2, top + 12, 'diag', INK)
        s.rect(CX - w - 2, top + 9, CX + w + 2, top + 20, 'diag', INK)
        s.ellipse(CX - w + 1, top + 4, CX + w - 1, top + 20, PAPER, INK)
    elif kind == 'sou_wester':  # the fisherman's oilskin hat
        s.ellipse(CX - w, top - 4, CX + w, top + 6, 12, INK)
        s.poly([(CX - w - 4, top + 5), (CX + w + 4, top + 5),
                (CX + w + 6, top + 9), (CX - w - 6, top + 9)], INK)


# --- accessories ------------------------------------------------------------

def pipe(s, y):
    s.line([(CX + 2, y), (CX + 8, y + 2)], INK)
    s.rect(CX + 8, y - 1, CX + 10, y + 3, INK)


def earrings(s, top=5, w=7, h=10):
    s.dot(CX - w - 1, top + h + 3)
    s.dot(CX + w + 1, top + h + 3)


def necklace(s, top=28):
    s.line([(CX - 5, top), (CX - 3, top + 4), (CX + 3, top + 4),
            (CX + 5, top)], PAPER)
    s.dot(CX, top + 5, PAPER)


def bust(s, clothes=None, hair_kind='short', hair_fill=INK, hat_kind=None,
         beard_kind=None, beard_fill=INK, eye='dots', brow='flat',
         nose_kind='plain', mouth_kind='flat', w=7, h=10, top=5, jaw=0):
    """A head-and-shoulders portrait in the usual order of layers; clothes
    is a dict of `shoulders` arguments, or 'coat' for a doctor's coat.
    Returns the eyes' row."""
    if hair_kind in ('long', 'fringe'):
        hair(s, top, w, h, hair_kind, hair_fill)
    if hat_kind == 'scarf':
        hat(s, top, w, 'scarf')
    if clothes == 'coat':
        white_coat(s)
    elif clothes is not None:
        shoulders(s, **clothes)
    if hat_kind == 'scarf':
        s.ellipse(CX - w + 1, top + 4, CX + w - 1, top + 2 * h, PAPER, INK)
        y = top + h
    else:
        y = head(s, top, w, h, jaw)
    if hair_kind in ('long', 'fringe'):
        hair(s, top, w, h, hair_kind + '_front', hair_fill)
    elif hair_kind:
        hair(s, top, w, h, hair_kind, hair_fill)
    face(s, y, eye, brow, nose_kind, mouth_kind)
    if beard_kind:
        beard(s, top, w, h, beard_kind, beard_fill)
    if hat_kind and hat_kind != 'scarf':
        hat(s, top, w, hat_kind)
    return y


def box(s):
    """The figure's own frame: an ink line around the 32 x 40 picture."""
    s.rect(0, 0, W - 1, H - 1, None, INK)
