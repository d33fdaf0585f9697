#!/usr/bin/env python3
"""Writes the pointer's vector pictures into src/pointer/art: the blackboard and whiteboard
surfaces and the pictures of the subject gallery, plus art_files.cmake, the list the build
compiles in as resources. The pictures are drawn here from simple shapes, with strokes wide
enough to read in a 40 x 40 gallery cell; run it again after changing a picture.

Line symbols (circuit symbols, rays) get a thin white halo under their dark lines, so that
they stay visible when stamped onto the blackboard."""
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "pointer", "art")
INK = "#1b1b1b"
PICTURES = {}


def picture(name, w=100, h=100):
    def register(fn):
        PICTURES[name] = (w, h, fn)
        return fn
    return register


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def lines(body, width=4.0, colour=INK, halo=True):
    """Stroked shapes without fill, with a white halo underneath."""
    out = ""
    if halo:
        out += (f'<g fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="{width + 3}" '
                f'stroke-linecap="round" stroke-linejoin="round">{body}</g>\n')
    out += (f'<g fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round">{body}</g>')
    return out


def dots(points, r=3.2, colour=INK):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r + 1.5}" fill="#ffffff" fill-opacity="0.85"/>'
                   f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}"/>' for x, y in points)


def grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<defs><linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}'
            f'</linearGradient></defs>')


def rgrad(gid, stops, cx=0.4, cy=0.35, r=0.7):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<defs><radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}'
            f'</radialGradient></defs>')


# --- letters drawn as strokes (no font needed) -------------------------------------------------

def letter(ch, x, y, w, h):
    if ch == "V":
        return f'<path d="M{x},{y} L{x + w / 2},{y + h} L{x + w},{y}"/>'
    if ch == "A":
        return (f'<path d="M{x},{y + h} L{x + w / 2},{y} L{x + w},{y + h} '
                f'M{x + w * 0.23},{y + h * 0.62} L{x + w * 0.77},{y + h * 0.62}"/>')
    if ch == "M":
        return f'<path d="M{x},{y + h} L{x},{y} L{x + w / 2},{y + h * 0.62} L{x + w},{y} L{x + w},{y + h}"/>'
    if ch == "N":
        return f'<path d="M{x},{y + h} L{x},{y} L{x + w},{y + h} L{x + w},{y}"/>'
    if ch == "G":
        cx, cy, rx, ry = x + w / 2, y + h / 2, w / 2, h / 2
        a = math.radians(-40)
        sx, sy = cx + rx * math.cos(a), cy + ry * math.sin(a)
        return (f'<path d="M{sx:.1f},{sy:.1f} A{rx},{ry} 0 1 0 {cx + rx},{cy} '
                f'L{cx + rx * 0.05:.1f},{cy}"/>')
    if ch == "S":
        return (f'<path d="M{x + w},{y + h * 0.18} C{x + w * 0.85},{y - h * 0.04} {x},{y - h * 0.02} '
                f'{x},{y + h * 0.26} C{x},{y + h * 0.52} {x + w},{y + h * 0.46} {x + w},{y + h * 0.74} '
                f'C{x + w},{y + h * 1.04} {x + w * 0.12},{y + h * 1.04} {x},{y + h * 0.82}"/>')
    raise ValueError(ch)


def meter_symbol(ch):
    body = '<circle cx="50" cy="50" r="25"/><path d="M8,50 H25 M75,50 H92"/>'
    body += letter(ch, 40, 39, 20, 22)
    return lines(body, 4) + dots([(8, 50), (92, 50)])


def meter_device(ch, centre_zero=False, colour="#2b6cb0"):
    g = grad("case", [(0, "#f4f4f4"), (1, "#c9ccd1")])
    body = g
    body += '<rect x="8" y="14" width="84" height="72" rx="6" fill="url(#case)" stroke="#555" stroke-width="3"/>'
    body += '<path d="M18,58 A34,34 0 0 1 82,58 Z" fill="#ffffff" stroke="#666" stroke-width="2"/>'
    for i in range(11):
        a = math.radians(180 - 18 * i)
        x1, y1 = 50 + 30 * math.cos(a), 58 - 30 * math.sin(a)
        x2, y2 = 50 + (24 if i % 5 == 0 else 27) * math.cos(a), 58 - (24 if i % 5 == 0 else 27) * math.sin(a)
        body += f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="#333" stroke-width="1.6"/>'
    angle = math.radians(90 if centre_zero else 130)
    nx, ny = 50 + 28 * math.cos(angle), 58 - 28 * math.sin(angle)
    body += f'<line x1="50" y1="58" x2="{nx:.1f}" y2="{ny:.1f}" stroke="#d62828" stroke-width="2.6" stroke-linecap="round"/>'
    body += f'<g fill="none" stroke="{colour}" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round">{letter(ch, 42, 63, 16, 16)}</g>'
    body += '<circle cx="22" cy="79" r="5" fill="#d62828" stroke="#7a1010" stroke-width="1.5"/>'
    body += '<circle cx="78" cy="79" r="5" fill="#333" stroke="#000" stroke-width="1.5"/>'
    return body


def hatch(x1, y1, x2, y2, side=1, step=8, length=8):
    """A support surface: a line with short slanting strokes on one side."""
    body = f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"/>'
    dx, dy = x2 - x1, y2 - y1
    n = max(1, int(math.hypot(dx, dy) // step))
    ux, uy = dx / math.hypot(dx, dy), dy / math.hypot(dx, dy)
    nx, ny = -uy * side, ux * side
    for i in range(n + 1):
        px, py = x1 + ux * step * i, y1 + uy * step * i
        ex = px + (nx - ux) * length * 0.75
        ey = py + (ny - uy) * length * 0.75
        body += f'<line x1="{px:.1f}" y1="{py:.1f}" x2="{ex:.1f}" y2="{ey:.1f}"/>'
    return body


def coil_path(x1, x2, y, turns, amp):
    step = (x2 - x1) / turns
    d = f"M{x1},{y}"
    for i in range(turns):
        a = x1 + step * i
        d += f" C{a + step * 0.1:.1f},{y - amp} {a + step * 0.9:.1f},{y - amp} {a + step:.1f},{y}"
        d += f" M{a + step:.1f},{y}"
    return d


def spring_zigzag(x1, y1, x2, y2, turns=8, amp=9):
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    lead = length * 0.1
    pts = [(x1, y1), (x1 + ux * lead, y1 + uy * lead)]
    body = length - 2 * lead
    for i in range(turns * 2):
        t = lead + body * (i + 0.5) / (turns * 2)
        s = amp if i % 2 == 0 else -amp
        pts.append((x1 + ux * t + nx * s, y1 + uy * t + ny * s))
    pts += [(x2 - ux * lead, y2 - uy * lead), (x2, y2)]
    return '<polyline points="' + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts) + '"/>'


WOOD = grad("wood", [(0, "#e3a862"), (1, "#b87333")])
METAL = grad("metal", [(0, "#f2f4f6"), (0.5, "#b9c0c7"), (1, "#7d858d")], 0, 0, 1, 0)
GLASS = 'fill="#d8f0fa" fill-opacity="0.55" stroke="#2f6f94" stroke-width="3"'
WATER = 'fill="#5aa9e6" fill-opacity="0.8"'


# ================================================================================================
# Boards
# ================================================================================================

def board_black():
    body = ('<defs><radialGradient id="slate" cx="0.5" cy="0.45" r="0.75">'
            '<stop offset="0" stop-color="#2b5142"/><stop offset="0.7" stop-color="#22443a"/>'
            '<stop offset="1" stop-color="#1a352c"/></radialGradient>'
            '<radialGradient id="dust" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.07"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="frame" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#9a6a3a"/><stop offset="1" stop-color="#6e4522"/></linearGradient>'
            '</defs>')
    body += '<rect width="1920" height="1080" fill="url(#frame)"/>'
    body += '<rect x="14" y="14" width="1892" height="1052" fill="url(#slate)"/>'
    # Faint wiped chalk, the way a used board looks.
    for cx, cy, rx, ry in [(420, 300, 380, 120), (1350, 220, 420, 110), (980, 640, 520, 150),
                           (300, 820, 300, 100), (1600, 800, 340, 120)]:
        body += f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#dust)"/>'
    body += '<rect x="14" y="14" width="1892" height="1052" fill="none" stroke="#0f241d" stroke-width="4"/>'
    return svg(1920, 1080, body).replace('viewBox', 'preserveAspectRatio="none" viewBox')


def board_white():
    body = ('<defs><linearGradient id="face" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#f1f3f5"/></linearGradient>'
            '<linearGradient id="shine" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#d5d9de"/><stop offset="1" stop-color="#9aa1a8"/></linearGradient>'
            '</defs>')
    body += '<rect width="1920" height="1080" fill="url(#rim)"/>'
    body += '<rect x="12" y="12" width="1896" height="1056" fill="url(#face)"/>'
    body += '<polygon points="300,12 520,12 220,1068 0,1068" fill="url(#shine)" opacity="0.6" transform="translate(12,0)"/>'
    body += '<rect x="12" y="12" width="1896" height="1056" fill="none" stroke="#8d949b" stroke-width="3"/>'
    return svg(1920, 1080, body).replace('viewBox', 'preserveAspectRatio="none" viewBox')


# ================================================================================================
# 电磁学
# ================================================================================================

def cell_plates(x, y, long_h=30, short_h=16):
    """One cell: the long thin plate (+) at x, the short thick plate (-) 9 units to its right."""
    return (f'<line x1="{x}" y1="{y - long_h / 2}" x2="{x}" y2="{y + long_h / 2}" stroke-width="3"/>'
            f'<line x1="{x + 9}" y1="{y - short_h / 2}" x2="{x + 9}" y2="{y + short_h / 2}" stroke-width="7"/>')


@picture("em/power_symbol")
def _():
    body = '<path d="M6,50 H30 M70,50 H94"/>' + cell_plates(30, 50) + cell_plates(61, 50)
    body += '<path d="M43,50 H47 M51,50 H55" stroke-width="2.5"/>'
    body += '<path d="M22,28 V38 M17,33 H27" stroke-width="2.5"/><path d="M78,33 H88" stroke-width="2.5"/>'
    return lines(body, 3.5) + dots([(6, 50), (94, 50)])


@picture("em/power_supply")
def _():
    body = grad("box", [(0, "#5d7fa3"), (1, "#34506e")])
    body += '<rect x="8" y="22" width="84" height="58" rx="6" fill="url(#box)" stroke="#1f3147" stroke-width="3"/>'
    body += '<rect x="16" y="30" width="36" height="20" rx="2" fill="#d9f2d0" stroke="#1f3147" stroke-width="2"/>'
    body += '<path d="M21,44 L26,36 L31,44 L36,36 L41,44 L46,36" fill="none" stroke="#2e7d32" stroke-width="2"/>'
    body += '<circle cx="72" cy="40" r="10" fill="#e8e8e8" stroke="#222" stroke-width="2.5"/>'
    body += '<line x1="72" y1="40" x2="78" y2="33" stroke="#222" stroke-width="3" stroke-linecap="round"/>'
    body += '<circle cx="28" cy="66" r="7" fill="#d62828" stroke="#7a1010" stroke-width="2"/>'
    body += '<circle cx="72" cy="66" r="7" fill="#222" stroke="#000" stroke-width="2"/>'
    body += '<path d="M24,66 H32 M28,62 V70" stroke="#fff" stroke-width="2"/><path d="M68,66 H76" stroke="#fff" stroke-width="2"/>'
    return body


@picture("em/switch_open")
def _():
    return lines('<path d="M6,60 H30 M70,60 H94 M30,60 L66,34"/>', 4) + dots([(30, 60), (70, 60)], 4)


@picture("em/switch_closed")
def _():
    return lines('<path d="M6,60 H30 M70,60 H94 M30,60 L70,56"/>', 4) + dots([(30, 60), (70, 60)], 4)


@picture("em/knife_switch")
def _():
    body = '<rect x="8" y="58" width="84" height="26" rx="3" fill="#f3e2c0" stroke="#8a6a33" stroke-width="3"/>'
    body += '<rect x="18" y="48" width="10" height="14" fill="#c96f2d" stroke="#6b3a15" stroke-width="2"/>'
    body += '<rect x="70" y="48" width="10" height="14" fill="#c96f2d" stroke="#6b3a15" stroke-width="2"/>'
    body += '<path d="M23,52 L70,20" stroke="#9aa3ab" stroke-width="7" stroke-linecap="round"/>'
    body += '<path d="M23,52 L70,20" stroke="#e3e7ea" stroke-width="3" stroke-linecap="round"/>'
    body += '<rect x="64" y="8" width="9" height="18" rx="3" transform="rotate(34 68 17)" fill="#222"/>'
    body += '<circle cx="23" cy="52" r="4" fill="#555"/>'
    body += '<circle cx="18" cy="72" r="4" fill="#555"/><circle cx="80" cy="72" r="4" fill="#555"/>'
    return body


@picture("em/lamp_symbol")
def _():
    body = '<circle cx="50" cy="50" r="22"/><path d="M34.4,34.4 L65.6,65.6 M65.6,34.4 L34.4,65.6 M6,50 H28 M72,50 H94"/>'
    return lines(body, 4) + dots([(6, 50), (94, 50)])


@picture("em/bulb")
def _():
    body = rgrad("glow", [(0, "#fffbe0"), (0.6, "#fff1a8"), (1, "#f3d35b")])
    body += '<path d="M50,6 C28,6 18,24 22,40 C25,52 36,58 37,68 H63 C64,58 75,52 78,40 C82,24 72,6 50,6 Z" fill="url(#glow)" stroke="#b58b00" stroke-width="3"/>'
    body += '<path d="M42,66 L44,44 L50,52 L56,44 L58,66" fill="none" stroke="#8a5a00" stroke-width="2"/>'
    body += METAL
    body += '<rect x="36" y="68" width="28" height="18" fill="url(#metal)" stroke="#555" stroke-width="2"/>'
    body += '<path d="M36,73 H64 M36,79 H64" stroke="#666" stroke-width="2"/>'
    body += '<path d="M42,86 H58 L54,94 H46 Z" fill="#333"/>'
    return body


@picture("em/bell_symbol")
def _():
    body = '<path d="M26,58 A24,24 0 0 1 74,58 Z"/><path d="M40,58 V84 H8 M60,58 V84 H92"/>'
    return lines(body, 4) + dots([(8, 84), (92, 84)])


@picture("em/bell")
def _():
    body = rgrad("dome", [(0, "#fff6c9"), (0.5, "#f0c419"), (1, "#a87d00")])
    body += '<rect x="10" y="78" width="80" height="12" rx="3" fill="#8a5a2b" stroke="#4e3215" stroke-width="2"/>'
    body += '<path d="M18,74 A32,32 0 0 1 82,74 Z" fill="url(#dome)" stroke="#8a6400" stroke-width="3"/>'
    body += '<rect x="46" y="36" width="8" height="8" fill="#666"/>'
    body += '<path d="M80,40 L92,18" stroke="#555" stroke-width="4" stroke-linecap="round"/>'
    body += '<circle cx="93" cy="15" r="6" fill="#444"/>'
    return body


@picture("em/rheostat_symbol")
def _():
    body = '<rect x="26" y="50" width="48" height="18"/><path d="M6,59 H26 M74,59 H94 M50,22 V44"/>'
    body += '<path d="M43,38 L50,48 L57,38 Z" fill="' + INK + '"/>'
    return lines(body, 4) + dots([(6, 59), (94, 59)])


@picture("em/rheostat_three")
def _():
    body = '<rect x="26" y="52" width="48" height="18"/><path d="M6,61 H26 M74,61 H94 M50,26 V46 M50,26 H84 V61"/>'
    body += '<path d="M43,40 L50,50 L57,40 Z" fill="' + INK + '"/>'
    return lines(body, 4) + dots([(6, 61), (84, 61)])


@picture("em/rheostat")
def _():
    body = '<rect x="10" y="58" width="80" height="8" fill="#8a5a2b"/>'
    body += '<rect x="8" y="40" width="8" height="30" fill="#6b6b6b"/><rect x="84" y="40" width="8" height="30" fill="#6b6b6b"/>'
    body += '<rect x="16" y="42" width="68" height="22" rx="10" fill="#e8d9b5" stroke="#8a6a33" stroke-width="2"/>'
    for i in range(17):
        x = 19 + i * 3.9
        body += f'<line x1="{x:.1f}" y1="43" x2="{x + 2:.1f}" y2="63" stroke="#b5651d" stroke-width="2"/>'
    body += METAL
    body += '<rect x="8" y="24" width="84" height="5" fill="url(#metal)" stroke="#555" stroke-width="1"/>'
    body += '<rect x="54" y="20" width="12" height="24" rx="2" fill="#2f4f6f" stroke="#111" stroke-width="2"/>'
    body += '<circle cx="12" cy="34" r="4" fill="#c96f2d"/><circle cx="88" cy="34" r="4" fill="#c96f2d"/>'
    body += '<circle cx="12" cy="76" r="4" fill="#c96f2d"/><circle cx="88" cy="76" r="4" fill="#c96f2d"/>'
    return body


@picture("em/resistor_symbol")
def _():
    return lines('<rect x="28" y="40" width="44" height="20"/><path d="M6,50 H28 M72,50 H94"/>', 4) + \
        dots([(6, 50), (94, 50)])


@picture("em/resistor_vertical")
def _():
    return lines('<rect x="40" y="28" width="20" height="44"/><path d="M50,6 V28 M50,72 V94"/>', 4) + \
        dots([(50, 6), (50, 94)])


@picture("em/resistor")
def _():
    body = '<path d="M4,50 H96" stroke="#8d949b" stroke-width="4"/>'
    body += '<rect x="24" y="36" width="52" height="28" rx="12" fill="#e8c99a" stroke="#8a6a33" stroke-width="2.5"/>'
    for x, c in [(33, "#8b4513"), (43, "#111111"), (53, "#d62828"), (66, "#d4af37")]:
        body += f'<rect x="{x}" y="36.5" width="6" height="27" fill="{c}"/>'
    return body


@picture("em/motor_symbol")
def _():
    return meter_symbol("M")


@picture("em/motor")
def _():
    body = METAL
    body += '<rect x="18" y="26" width="56" height="48" rx="6" fill="url(#metal)" stroke="#444" stroke-width="3"/>'
    body += '<rect x="10" y="36" width="10" height="28" rx="2" fill="#3a3a3a"/>'
    body += '<path d="M74,50 H94" stroke="#555" stroke-width="6" stroke-linecap="round"/>'
    body += '<rect x="24" y="74" width="44" height="8" fill="#555"/>'
    body += '<rect x="16" y="82" width="60" height="6" rx="2" fill="#333"/>'
    body += '<g fill="none" stroke="#c62828" stroke-width="5" stroke-linecap="round" stroke-linejoin="round">' + \
        letter("M", 36, 40, 20, 20) + '</g>'
    body += '<path d="M12,40 Q4,30 8,18 M14,60 Q4,70 8,84" fill="none" stroke="#c96f2d" stroke-width="2.5"/>'
    return body


@picture("em/voltmeter_symbol")
def _():
    return meter_symbol("V")


@picture("em/voltmeter")
def _():
    return meter_device("V")


@picture("em/ammeter_symbol")
def _():
    return meter_symbol("A")


@picture("em/ammeter")
def _():
    return meter_device("A", colour="#c62828")


@picture("em/accumulator")
def _():
    body = grad("acc", [(0, "#3f4a57"), (1, "#232a33")])
    body += '<rect x="12" y="30" width="76" height="60" rx="4" fill="url(#acc)" stroke="#111" stroke-width="3"/>'
    body += '<rect x="12" y="30" width="76" height="12" fill="#56626f"/>'
    body += '<rect x="22" y="16" width="14" height="16" fill="#d62828" stroke="#6b0f0f" stroke-width="2"/>'
    body += '<rect x="64" y="16" width="14" height="16" fill="#333" stroke="#000" stroke-width="2"/>'
    body += '<path d="M22,60 H36 M29,53 V67 M64,60 H78" stroke="#fff" stroke-width="4" stroke-linecap="round"/>'
    body += '<rect x="40" y="52" width="20" height="30" rx="2" fill="#9cd4a0" fill-opacity="0.5" stroke="#cfd8dc" stroke-width="1.5"/>'
    return body


@picture("em/cell_symbol")
def _():
    body = '<path d="M6,50 H44 M56,50 H94"/>' + cell_plates(44, 50, 40, 20)
    body += '<path d="M30,26 V36 M25,31 H35 M66,31 H76" stroke-width="2.5"/>'
    return lines(body, 3.5) + dots([(6, 50), (94, 50)])


@picture("em/dry_cell")
def _():
    body = grad("cell", [(0, "#2e7d32"), (0.45, "#66bb6a"), (1, "#1b5e20")], 0, 0, 0, 1)
    body += '<rect x="12" y="30" width="70" height="40" rx="5" fill="url(#cell)" stroke="#0d3b12" stroke-width="3"/>'
    body += '<rect x="12" y="30" width="22" height="40" rx="5" fill="#cfd3d6" stroke="#555" stroke-width="3"/>'
    body += '<rect x="82" y="41" width="8" height="18" rx="2" fill="#b0b6bb" stroke="#555" stroke-width="2"/>'
    body += '<path d="M56,50 H70 M63,43 V57" stroke="#fff" stroke-width="4" stroke-linecap="round"/>'
    body += '<path d="M18,50 H28" stroke="#333" stroke-width="4" stroke-linecap="round"/>'
    return body


@picture("em/resistance_box")
def _():
    body = '<rect x="6" y="34" width="88" height="50" rx="4" fill="#7b4a26" stroke="#3d220e" stroke-width="3"/>'
    body += '<rect x="6" y="26" width="88" height="12" rx="3" fill="#2f2f2f"/>'
    for i, cx in enumerate([22, 42, 62, 82]):
        body += f'<circle cx="{cx - 2}" cy="58" r="9" fill="#e5e5e5" stroke="#222" stroke-width="2"/>'
        body += f'<line x1="{cx - 2}" y1="58" x2="{cx - 2 + 6 * math.cos(i):.1f}" y2="{58 - 6 * abs(math.sin(i + 1)):.1f}" stroke="#222" stroke-width="3" stroke-linecap="round"/>'
        body += f'<rect x="{cx - 8}" y="74" width="12" height="3" fill="#f0e0c0"/>'
    body += '<circle cx="16" cy="22" r="5" fill="#c96f2d"/><circle cx="84" cy="22" r="5" fill="#c96f2d"/>'
    return body


@picture("em/horseshoe_magnet")
def _():
    body = '<path d="M14,90 V44 A36,36 0 0 1 86,44 V90 H64 V44 A14,14 0 0 0 36,44 V90 Z" fill="#9aa3ab" stroke="#333" stroke-width="3"/>'
    body += '<rect x="14" y="66" width="22" height="24" fill="#d7262b" stroke="#333" stroke-width="3"/>'
    body += '<rect x="64" y="66" width="22" height="24" fill="#2a5cc7" stroke="#333" stroke-width="3"/>'
    body += '<g fill="none" stroke="#fff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round">' + \
        letter("N", 19, 71, 12, 14) + letter("S", 69, 71, 12, 14) + '</g>'
    return body


@picture("em/solenoid")
def _():
    body = '<rect x="20" y="30" width="60" height="40" fill="#ddd" stroke="#777" stroke-width="2"/>'
    for i in range(8):
        x = 22 + i * 7.5
        body += f'<path d="M{x:.1f},30 C{x + 3:.1f},44 {x + 3:.1f},56 {x:.1f},70" fill="none" stroke="#c96f2d" stroke-width="4"/>'
    body += '<path d="M23,70 V88 H8 M76,70 V88 H92" fill="none" stroke="#c96f2d" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>'
    return body


@picture("em/bar_magnet", 120, 60)
def _():
    body = '<rect x="6" y="16" width="54" height="28" fill="#d7262b" stroke="#333" stroke-width="3"/>'
    body += '<rect x="60" y="16" width="54" height="28" fill="#2a5cc7" stroke="#333" stroke-width="3"/>'
    body += '<g fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round">' + \
        letter("N", 14, 22, 13, 16) + letter("S", 94, 22, 12, 16) + '</g>'
    return body


@picture("em/needle")
def _():
    body = '<path d="M6,50 L50,40 L50,60 Z" fill="#d7262b" stroke="#6b0f0f" stroke-width="2"/>'
    body += '<path d="M94,50 L50,40 L50,60 Z" fill="#2a5cc7" stroke="#0f2a6b" stroke-width="2"/>'
    body += '<circle cx="50" cy="50" r="4" fill="#333"/>'
    body += '<g fill="none" stroke="#d7262b" stroke-width="3" stroke-linecap="round" stroke-linejoin="round">' + \
        letter("N", 14, 18, 10, 14) + '</g>'
    body += '<g fill="none" stroke="#2a5cc7" stroke-width="3" stroke-linecap="round" stroke-linejoin="round">' + \
        letter("S", 78, 68, 10, 14) + '</g>'
    return body


@picture("em/compass")
def _():
    body = '<circle cx="50" cy="50" r="42" fill="#f7f3e8" stroke="#7a6a4f" stroke-width="4"/>'
    body += '<circle cx="50" cy="50" r="34" fill="none" stroke="#bba" stroke-width="1.5"/>'
    body += '<path d="M50,14 L58,50 L42,50 Z" fill="#d7262b"/><path d="M50,86 L58,50 L42,50 Z" fill="#2a5cc7"/>'
    body += '<circle cx="50" cy="50" r="4" fill="#333"/>'
    return body


def lamp(cx, cy, r=9):
    d = r * 0.707
    return f'<circle cx="{cx}" cy="{cy}" r="{r}"/><path d="M{cx - d},{cy - d} L{cx + d},{cy + d} M{cx + d},{cy - d} L{cx - d},{cy + d}"/>'


def cell_h(x, y):
    """A cell in a horizontal wire, the wire gap from x to x + 10."""
    return (f'<line x1="{x}" y1="{y - 10}" x2="{x}" y2="{y + 10}" stroke-width="2.5"/>'
            f'<line x1="{x + 8}" y1="{y - 5}" x2="{x + 8}" y2="{y + 5}" stroke-width="5"/>')


@picture("em/series_circuit", 140, 100)
def _():
    # A cell, a switch on the left side and two lamps one after the other.
    body = '<path d="M15,20 H62 M70,20 H125 V80 H104 M86,80 H62 M44,80 H15 V62 M15,42 V20"/>'
    body += cell_h(62, 20) + lamp(95, 80) + lamp(53, 80) + '<path d="M15,62 L27,45"/>'
    return lines(body, 3) + dots([(15, 62), (15, 42)], 2.8)


@picture("em/galvanometer")
def _():
    return meter_device("G", centre_zero=True, colour="#2e7d32")


@picture("em/diode")
def _():
    body = '<path d="M6,50 H36 M64,50 H94 M64,32 V68"/><path d="M36,32 L64,50 L36,68 Z" fill="' + INK + '"/>'
    return lines(body, 4) + dots([(6, 50), (94, 50)])


@picture("em/parallel_circuit", 140, 100)
def _():
    # A cell and two lamps side by side, each on a branch of its own.
    body = '<path d="M20,40 V14 H62 M70,14 H120 V40 M20,40 V78 H61 M79,78 H120 V40 M20,40 H61 M79,40 H120"/>'
    body += cell_h(62, 14) + lamp(70, 40) + lamp(70, 78)
    return lines(body, 3) + dots([(20, 40), (120, 40)], 2.8)


@picture("em/voltammetry", 140, 110)
def _():
    # Cell and switch on top; ammeter, resistor and rheostat below; the voltmeter across the resistor.
    body = '<path d="M15,15 H44 M52,15 H76 M96,15 H125 V70 H113 M93,70 H84 M56,70 H44 M28,70 H15 V15"/>'
    body += cell_h(44, 15) + '<path d="M76,15 L93,6"/>'
    body += '<circle cx="36" cy="70" r="8"/>' + letter("A", 32, 65, 8, 10)
    body += '<rect x="56" y="63" width="28" height="14"/>'
    body += '<rect x="93" y="63" width="20" height="14"/><path d="M103,52 V60"/><path d="M99,56 L103,62 L107,56"/>'
    body += '<path d="M56,70 V97 H63 M77,97 H84 V70"/><circle cx="70" cy="97" r="8"/>' + letter("V", 66, 92, 8, 10)
    return lines(body, 2.6) + dots([(76, 15), (96, 15), (56, 70), (84, 70)], 2.4)


# ================================================================================================
# 力学
# ================================================================================================

def box3d(x, y, w, h, d, fill="url(#wood)", stroke="#7a4a1a"):
    """A block seen from the front and a little above."""
    top = f'<path d="M{x},{y} L{x + d},{y - d * 0.6} L{x + w + d},{y - d * 0.6} L{x + w},{y} Z" fill="#f0c387" stroke="{stroke}" stroke-width="2.5"/>'
    side = f'<path d="M{x + w},{y} L{x + w + d},{y - d * 0.6} L{x + w + d},{y + h - d * 0.6} L{x + w},{y + h} Z" fill="#a86a2c" stroke="{stroke}" stroke-width="2.5"/>'
    front = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" stroke="{stroke}" stroke-width="2.5"/>'
    return top + side + front


def pulley(cx, cy, r, fill="#9aa3ab"):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="#333" stroke-width="3"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.6}" fill="none" stroke="#555" stroke-width="1.5"/>'
            f'<circle cx="{cx}" cy="{cy}" r="3" fill="#333"/>')


def hook_weight(cx, top, w=18, h=22):
    return (f'<path d="M{cx},{top} v6" stroke="#555" stroke-width="2.5" fill="none"/>'
            f'<rect x="{cx - w / 2}" y="{top + 6}" width="{w}" height="{h}" rx="3" fill="#8d949b" stroke="#333" stroke-width="2.5"/>'
            f'<line x1="{cx - w / 2}" y1="{top + 12}" x2="{cx + w / 2}" y2="{top + 12}" stroke="#555" stroke-width="1.5"/>')


@picture("mech/block")
def _():
    return WOOD + box3d(14, 40, 60, 42, 20)


@picture("mech/incline")
def _():
    return '<path d="M8,86 H92 V28 Z" fill="#e9d8b4" stroke="#7a5a2a" stroke-width="3" stroke-linejoin="round"/>' + \
        '<path d="M30,86 A22,22 0 0 0 28,78" fill="none" stroke="#7a5a2a" stroke-width="2"/>'


@picture("mech/block_on_incline")
def _():
    body = '<path d="M6,88 H94 V30 Z" fill="#e9d8b4" stroke="#7a5a2a" stroke-width="3" stroke-linejoin="round"/>'
    a = math.degrees(math.atan2(58, 88))
    body += WOOD + f'<g transform="translate(50,59) rotate({-a:.2f})"><rect x="-14" y="-22" width="28" height="22" fill="url(#wood)" stroke="#7a4a1a" stroke-width="2.5"/></g>'
    return body


def cart(x, y, w=60):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="18" rx="3" fill="#2f77c8" stroke="#173e6b" stroke-width="2.5"/>'
            f'<circle cx="{x + 13}" cy="{y + 22}" r="7" fill="#333" stroke="#000" stroke-width="1.5"/>'
            f'<circle cx="{x + w - 13}" cy="{y + 22}" r="7" fill="#333" stroke="#000" stroke-width="1.5"/>'
            f'<circle cx="{x + 13}" cy="{y + 22}" r="2.5" fill="#ccc"/><circle cx="{x + w - 13}" cy="{y + 22}" r="2.5" fill="#ccc"/>')


@picture("mech/cart")
def _():
    return cart(18, 46, 64) + '<path d="M82,52 h10" stroke="#555" stroke-width="3"/>' + \
        lines('<line x1="6" y1="76" x2="94" y2="76"/>', 2.5, "#555", halo=False)


@picture("mech/board_pulley", 140, 80)
def _():
    body = '<rect x="6" y="44" width="112" height="10" fill="#d9b27a" stroke="#7a5a2a" stroke-width="2.5"/>'
    body += '<path d="M118,44 L128,34 L128,50" fill="none" stroke="#555" stroke-width="3"/>' + pulley(128, 38, 8)
    body += WOOD + '<rect x="30" y="28" width="26" height="16" fill="url(#wood)" stroke="#7a4a1a" stroke-width="2.5"/>'
    body += '<path d="M56,36 H124 M136,38 V58" fill="none" stroke="#444" stroke-width="1.8"/>' + hook_weight(136, 58, 12, 14)
    return body


@picture("mech/fixed_pulley")
def _():
    body = lines(hatch(22, 8, 78, 8, side=-1, step=8, length=7), 2.5, "#555", halo=False)
    body += '<path d="M50,8 V30" stroke="#555" stroke-width="4"/>' + pulley(50, 40, 16)
    body += '<path d="M34,40 V86 M66,40 V62" stroke="#444" stroke-width="2.5" fill="none"/>' + hook_weight(66, 60)
    body += '<path d="M28,84 L34,92 L40,84" fill="none" stroke="#d62828" stroke-width="3"/>'
    return body


@picture("mech/movable_pulley")
def _():
    body = lines(hatch(14, 8, 86, 8, side=-1, step=8, length=7), 2.5, "#555", halo=False)
    body += '<path d="M30,8 V54 M70,54 V8" stroke="#444" stroke-width="2.5" fill="none"/>'
    body += pulley(50, 54, 20)
    body += '<path d="M50,54 V74" stroke="#555" stroke-width="3"/>' + hook_weight(50, 72, 22, 20)
    body += '<path d="M64,16 L70,8 L76,16" fill="none" stroke="#d62828" stroke-width="3"/>'
    return body


@picture("mech/pulley_block")
def _():
    body = lines(hatch(12, 6, 88, 6, side=-1, step=8, length=6), 2.5, "#555", halo=False)
    body += '<path d="M50,6 V18" stroke="#555" stroke-width="4"/>' + pulley(50, 28, 12)
    body += '<path d="M38,28 V66 M62,28 V66 M50,66 V18" stroke="#444" stroke-width="2" fill="none"/>'
    body += pulley(50, 66, 12) + '<path d="M38,28 V94" stroke="#444" stroke-width="2"/>'
    body += hook_weight(50, 76, 20, 16)
    return body


@picture("mech/spring", 60, 100)
def _():
    return lines(spring_zigzag(30, 6, 30, 94, 9, 13), 3.5, "#444", halo=True)


@picture("mech/hanging_spring")
def _():
    body = lines(hatch(20, 8, 80, 8, side=-1, step=8, length=7), 2.5, "#555", halo=False)
    body += lines(spring_zigzag(50, 8, 50, 62, 7, 10), 3, "#444", halo=False)
    body += hook_weight(50, 62, 24, 24)
    return body


@picture("mech/spring_oscillator", 120, 80)
def _():
    body = lines(hatch(10, 8, 10, 70, side=-1, step=8, length=7) + hatch(10, 70, 112, 70, side=-1, step=9, length=7),
                 2.5, "#555", halo=False)
    body += lines(spring_zigzag(10, 50, 70, 50, 7, 9), 3, "#444", halo=False)
    body += WOOD + '<rect x="70" y="32" width="34" height="38" fill="url(#wood)" stroke="#7a4a1a" stroke-width="2.5"/>'
    return body


@picture("mech/spring_scale", 50, 110)
def _():
    body = '<path d="M25,2 V10" stroke="#555" stroke-width="3"/><circle cx="25" cy="6" r="4" fill="none" stroke="#555" stroke-width="2.5"/>'
    body += '<rect x="8" y="10" width="34" height="80" rx="5" fill="#f5f5f0" stroke="#2f77c8" stroke-width="3"/>'
    for i in range(9):
        y = 20 + i * 8
        body += f'<line x1="12" y1="{y}" x2="{20 if i % 2 == 0 else 17}" y2="{y}" stroke="#333" stroke-width="1.5"/>'
    body += lines(spring_zigzag(30, 14, 30, 52, 6, 5), 1.8, "#777", halo=False)
    body += '<path d="M18,52 H34" stroke="#d62828" stroke-width="3"/><path d="M30,52 V96" stroke="#555" stroke-width="2.5"/>'
    body += '<path d="M30,96 a4,4 0 1 1 -6,3" fill="none" stroke="#555" stroke-width="2.5"/>'
    return body


@picture("mech/hook_weight", 60, 100)
def _():
    body = '<path d="M30,8 a7,7 0 1 1 -7,7" fill="none" stroke="#555" stroke-width="3"/><path d="M30,8 V22" stroke="#555" stroke-width="3"/>'
    for i in range(3):
        y = 22 + i * 24
        body += f'<rect x="12" y="{y}" width="36" height="22" rx="4" fill="#8d949b" stroke="#333" stroke-width="2.5"/>'
        body += f'<line x1="12" y1="{y + 6}" x2="48" y2="{y + 6}" stroke="#5c636a" stroke-width="2"/>'
    return body


@picture("mech/weights")
def _():
    body = grad("brass", [(0, "#f6dc7a"), (1, "#b8860b")], 0, 0, 1, 0)
    body += '<rect x="10" y="56" width="34" height="32" rx="3" fill="url(#brass)" stroke="#7a5a00" stroke-width="2.5"/>'
    body += '<rect x="21" y="46" width="12" height="10" fill="url(#brass)" stroke="#7a5a00" stroke-width="2.5"/><circle cx="27" cy="42" r="6" fill="url(#brass)" stroke="#7a5a00" stroke-width="2.5"/>'
    body += '<rect x="54" y="66" width="24" height="22" rx="3" fill="url(#brass)" stroke="#7a5a00" stroke-width="2.5"/>'
    body += '<rect x="62" y="58" width="8" height="8" fill="url(#brass)" stroke="#7a5a00" stroke-width="2"/><circle cx="66" cy="54" r="4.5" fill="url(#brass)" stroke="#7a5a00" stroke-width="2"/>'
    body += '<rect x="82" y="76" width="12" height="12" rx="2" fill="url(#brass)" stroke="#7a5a00" stroke-width="2"/>'
    return body


@picture("mech/lever", 120, 80)
def _():
    body = '<path d="M48,72 L60,48 L72,72 Z" fill="#8d949b" stroke="#333" stroke-width="2.5"/>'
    body += '<rect x="6" y="42" width="108" height="7" rx="2" fill="#d9b27a" stroke="#7a5a2a" stroke-width="2.5"/>'
    body += hook_weight(20, 49, 16, 16) + hook_weight(96, 49, 16, 16)
    body += lines('<line x1="30" y1="76" x2="90" y2="76"/>', 2.5, "#555", halo=False)
    return body


@picture("mech/crowbar", 120, 80)
def _():
    body = '<ellipse cx="24" cy="56" rx="20" ry="16" fill="#9e9e9e" stroke="#444" stroke-width="2.5"/>'
    body += '<path d="M40,70 L48,56 L56,70 Z" fill="#666" stroke="#333" stroke-width="2"/>'
    body += '<path d="M30,46 L112,72" stroke="#555" stroke-width="6" stroke-linecap="round"/>'
    body += '<path d="M112,40 V62 M106,56 L112,64 L118,56" fill="none" stroke="#d62828" stroke-width="3"/>'
    body += lines('<line x1="4" y1="72" x2="80" y2="72"/>', 2.5, "#555", halo=False)
    return body


@picture("mech/balance", 120, 90)
def _():
    body = '<path d="M60,20 V74" stroke="#555" stroke-width="5"/><rect x="38" y="74" width="44" height="8" rx="2" fill="#666"/>'
    body += '<path d="M14,20 H106" stroke="#444" stroke-width="4" stroke-linecap="round"/><path d="M56,20 L60,12 L64,20" fill="#555"/>'
    body += '<path d="M20,20 L8,52 M20,20 L32,52 M100,20 L88,52 M100,20 L112,52" stroke="#777" stroke-width="1.6"/>'
    body += '<path d="M4,52 H36 A16,8 0 0 1 4,52 Z" fill="#c9ccd1" stroke="#555" stroke-width="2"/>'
    body += '<path d="M84,52 H116 A16,8 0 0 1 84,52 Z" fill="#c9ccd1" stroke="#555" stroke-width="2"/>'
    return body


@picture("mech/stopwatch")
def _():
    body = '<rect x="44" y="4" width="12" height="10" rx="2" fill="#555"/><path d="M72,14 L80,6" stroke="#555" stroke-width="5" stroke-linecap="round"/>'
    body += '<circle cx="50" cy="56" r="38" fill="#f7f7f7" stroke="#333" stroke-width="5"/>'
    for i in range(12):
        a = math.radians(i * 30)
        body += f'<line x1="{50 + 30 * math.sin(a):.1f}" y1="{56 - 30 * math.cos(a):.1f}" x2="{50 + 34 * math.sin(a):.1f}" y2="{56 - 34 * math.cos(a):.1f}" stroke="#333" stroke-width="2.5"/>'
    body += '<path d="M50,56 L50,28" stroke="#d62828" stroke-width="3" stroke-linecap="round"/><path d="M50,56 L68,64" stroke="#333" stroke-width="3" stroke-linecap="round"/>'
    body += '<circle cx="50" cy="56" r="3.5" fill="#333"/>'
    return body


@picture("mech/pendulum")
def _():
    body = lines(hatch(20, 8, 80, 8, side=-1, step=8, length=7), 2.5, "#555", halo=False)
    body += '<path d="M50,8 L72,74" stroke="#444" stroke-width="2"/><path d="M50,8 V70" stroke="#888" stroke-width="1.5" stroke-dasharray="4 3"/>'
    body += rgrad("bob", [(0, "#ffffff"), (0.4, "#9aa3ab"), (1, "#444")]) + '<circle cx="74" cy="80" r="10" fill="url(#bob)" stroke="#333" stroke-width="2"/>'
    return body


@picture("mech/ball", 60, 60)
def _():
    return rgrad("ballg", [(0, "#ffd0d0"), (0.45, "#e53935"), (1, "#7f0000")]) + \
        '<circle cx="30" cy="30" r="24" fill="url(#ballg)" stroke="#5a0000" stroke-width="2"/>'


@picture("mech/cylinder")
def _():
    body = grad("cyl", [(0, "#8fb3d9"), (0.4, "#e3eef9"), (1, "#4f79a6")], 0, 0, 1, 0)
    body += '<path d="M24,22 V80 A26,9 0 0 0 76,80 V22 Z" fill="url(#cyl)" stroke="#2b4a6b" stroke-width="2.5"/>'
    body += '<ellipse cx="50" cy="22" rx="26" ry="9" fill="#cfe0f1" stroke="#2b4a6b" stroke-width="2.5"/>'
    return body


@picture("mech/wall", 50, 100)
def _():
    return lines(hatch(30, 6, 30, 94, side=1, step=8, length=9), 3, "#444")


@picture("mech/ceiling", 100, 40)
def _():
    return lines(hatch(6, 28, 94, 28, side=1, step=8, length=9), 3, "#444")


@picture("mech/ground", 100, 40)
def _():
    return lines(hatch(6, 12, 94, 12, side=-1, step=8, length=9), 3, "#444")


@picture("mech/ticker_timer", 120, 70)
def _():
    body = '<rect x="10" y="22" width="70" height="30" rx="4" fill="#3a6ea5" stroke="#1d3a5a" stroke-width="2.5"/>'
    body += '<rect x="18" y="30" width="30" height="14" rx="2" fill="#e3eef9"/><circle cx="64" cy="37" r="6" fill="#222"/>'
    body += '<path d="M64,43 V58" stroke="#555" stroke-width="3"/>'
    body += '<rect x="6" y="56" width="110" height="8" fill="#fffbe6" stroke="#b59a5a" stroke-width="1.5"/>'
    for x in (74, 86, 100, 114):
        body += f'<circle cx="{x}" cy="60" r="1.6" fill="#222"/>'
    body += '<path d="M14,52 L8,66 M76,52 L82,66" stroke="#555" stroke-width="3"/>'
    return body


@picture("mech/paper_tape", 140, 40)
def _():
    body = '<rect x="4" y="12" width="132" height="16" fill="#fffbe6" stroke="#b59a5a" stroke-width="2"/>'
    x = 10.0
    gap = 4.0
    while x < 132:
        body += f'<circle cx="{x:.1f}" cy="20" r="2.2" fill="#222"/>'
        x += gap
        gap += 2.2
    return body


@picture("mech/ruler", 140, 40)
def _():
    body = '<rect x="4" y="8" width="132" height="24" rx="2" fill="#f7e7a8" stroke="#8a6a1a" stroke-width="2"/>'
    for i in range(0, 61):
        x = 10 + i * 2
        h = 10 if i % 10 == 0 else (7 if i % 5 == 0 else 4)
        body += f'<line x1="{x}" y1="8" x2="{x}" y2="{8 + h}" stroke="#333" stroke-width="{1.4 if h == 10 else 0.9}"/>'
    return body


@picture("mech/forces")
def _():
    body = WOOD + '<rect x="34" y="36" width="32" height="28" fill="url(#wood)" stroke="#7a4a1a" stroke-width="2.5"/>'
    body += lines('<line x1="6" y1="64" x2="94" y2="64"/>', 2, "#555", halo=False)
    arrows = '<path d="M50,50 V94 M44,86 L50,94 L56,86"/><path d="M50,50 V6 M44,14 L50,6 L56,14"/>' \
             '<path d="M50,50 H94 M86,44 L94,50 L86,56"/><path d="M50,50 H10 M18,44 L10,50 L18,56"/>'
    return body + lines(arrows, 3, "#d62828") + '<circle cx="50" cy="50" r="3" fill="#d62828"/>'


@picture("mech/wheel_axle")
def _():
    body = pulley(50, 40, 32, "#c9ccd1") + '<circle cx="50" cy="40" r="10" fill="#8d949b" stroke="#333" stroke-width="2.5"/>'
    body += '<path d="M18,40 V90 M60,40 V62" stroke="#444" stroke-width="2.5"/>'
    body += hook_weight(60, 60, 18, 20) + '<path d="M12,84 L18,92 L24,84" fill="none" stroke="#d62828" stroke-width="3"/>'
    return body


@picture("mech/pressure_gauge")
def _():
    body = '<path d="M30,14 V80 A12,12 0 0 0 54,80 V14" fill="none" stroke="#2f6f94" stroke-width="8"/>'
    body += '<path d="M30,44 V80 A12,12 0 0 0 54,80 V30" fill="none" stroke="#5aa9e6" stroke-width="5"/>'
    body += '<path d="M54,14 V8 H84 V20" fill="none" stroke="#555" stroke-width="3"/>'
    body += '<path d="M74,20 h20 v6 h-20 z" fill="#666"/><ellipse cx="84" cy="30" rx="10" ry="4" fill="#cfd8dc" stroke="#555" stroke-width="2"/>'
    body += '<rect x="12" y="10" width="6" height="80" fill="#f0f0f0" stroke="#777" stroke-width="1"/>'
    return body


@picture("mech/connected_vessels")
def _():
    body = f'<path d="M10,40 H30 V70 H70 V40 H90 V88 H10 Z" fill="#5aa9e6" fill-opacity="0.8"/>'
    body += '<path d="M10,14 V88 H90 V14 M30,20 V70 H70 V20" fill="none" stroke="#2f6f94" stroke-width="4" stroke-linejoin="round"/>'
    return body


@picture("mech/floating_block")
def _():
    body = '<rect x="8" y="48" width="84" height="40" fill="#5aa9e6" fill-opacity="0.8"/>'
    body += '<path d="M8,20 V88 H92 V20" fill="none" stroke="#2f6f94" stroke-width="4"/>'
    body += WOOD + '<rect x="34" y="34" width="32" height="26" fill="url(#wood)" stroke="#7a4a1a" stroke-width="2.5"/>'
    body += '<path d="M8,48 H34 M66,48 H92" stroke="#2f6f94" stroke-width="1.5"/>'
    return body


# ================================================================================================
# Laboratory glassware (化学, 热学, 数学, 生物)
# ================================================================================================

def tube(x, top, w, bottom, liquid=None, colour="#5aa9e6"):
    """A test tube standing upright: open at `top`, round at `bottom`."""
    r = w / 2
    d = f"M{x},{top} V{bottom - r} A{r},{r} 0 0 0 {x + w},{bottom - r} V{top}"
    body = ""
    if liquid is not None:
        body += (f'<path d="M{x},{liquid} V{bottom - r} A{r},{r} 0 0 0 {x + w},{bottom - r} V{liquid} Z" '
                 f'fill="{colour}" fill-opacity="0.85"/>')
    body += f'<path d="{d}" fill="#d8f0fa" fill-opacity="0.35" stroke="#2f6f94" stroke-width="3"/>'
    body += f'<path d="M{x - 3},{top} H{x + w + 3}" stroke="#2f6f94" stroke-width="3" stroke-linecap="round"/>'
    return body


@picture("lab/test_tube", 40, 100)
def _():
    return tube(10, 8, 20, 92)


@picture("lab/test_tube_liquid", 40, 100)
def _():
    return tube(10, 8, 20, 92, liquid=56)


@picture("lab/test_tube_stopper", 40, 100)
def _():
    body = tube(10, 20, 20, 94, liquid=64, colour="#e57373")
    body += '<path d="M8,6 H32 L30,24 H10 Z" fill="#8d6e63" stroke="#4e342e" stroke-width="2"/>'
    return body


@picture("lab/test_tube_tilted", 80, 100)
def _():
    return f'<g transform="rotate(35 40 50)">{tube(30, 6, 20, 94, liquid=62)}</g>'


@picture("lab/test_tube_rack", 100, 100)
def _():
    body = '<rect x="6" y="40" width="88" height="8" fill="#c8893e" stroke="#7a4a1a" stroke-width="2"/>'
    body += '<rect x="6" y="82" width="88" height="8" fill="#c8893e" stroke="#7a4a1a" stroke-width="2"/>'
    body += '<rect x="8" y="40" width="6" height="50" fill="#a86a2c"/><rect x="86" y="40" width="6" height="50" fill="#a86a2c"/>'
    for i, (liq, col) in enumerate([(54, "#5aa9e6"), (None, ""), (60, "#ef9a9a"), (50, "#a5d6a7")]):
        body += tube(20 + i * 17, 12, 12, 84, liquid=liq, colour=col or "#5aa9e6")
    body += '<rect x="6" y="40" width="88" height="8" fill="#c8893e" fill-opacity="0.9" stroke="#7a4a1a" stroke-width="2"/>'
    return body


@picture("lab/wide_mouth_bottle")
def _():
    body = '<path d="M22,26 C22,20 30,18 34,18 H66 C70,18 78,20 78,26 V86 C78,90 75,92 72,92 H28 C25,92 22,90 22,86 Z" ' + GLASS + '/>'
    body += '<rect x="30" y="6" width="40" height="13" rx="2" fill="#d8f0fa" fill-opacity="0.5" stroke="#2f6f94" stroke-width="3"/>'
    body += '<path d="M24,62 H76 V86 C76,89 74,90 72,90 H28 C26,90 24,89 24,86 Z" fill="#cfd8dc" fill-opacity="0.8"/>'
    return body


@picture("lab/water_trough", 120, 80)
def _():
    body = '<path d="M8,14 L16,72 H104 L112,14" fill="#d8f0fa" fill-opacity="0.35" stroke="#2f6f94" stroke-width="3.5" stroke-linejoin="round"/>'
    body += '<path d="M11,34 L16,72 H104 L109,34 Z" fill="#5aa9e6" fill-opacity="0.7"/>'
    body += '<path d="M20,34 Q30,30 40,34 T60,34 T80,34 T100,34" fill="none" stroke="#2f6f94" stroke-width="1.5"/>'
    return body


def flask(neck_w, body_path, liquid_path, neck_top=6, neck_bottom=40):
    x = 50 - neck_w / 2
    body = f'<path d="{liquid_path}" fill="#5aa9e6" fill-opacity="0.8"/>' if liquid_path else ""
    body += f'<path d="M{x},{neck_top} V{neck_bottom} {body_path} V{neck_top}" fill="#d8f0fa" fill-opacity="0.35" stroke="#2f6f94" stroke-width="3" stroke-linejoin="round"/>'
    body += f'<path d="M{x - 4},{neck_top} H{x + neck_w + 4}" stroke="#2f6f94" stroke-width="3" stroke-linecap="round"/>'
    return body


@picture("lab/flat_flask")
def _():
    return flask(16, "C42,48 14,56 14,74 C14,88 22,92 30,92 H70 C78,92 86,88 86,74 C86,56 58,48 58,40",
                 "M16,68 H84 C86,72 86,74 86,76 C86,88 78,92 70,92 H30 C22,92 14,88 14,76 C14,74 14,72 16,68 Z")


@picture("lab/round_flask")
def _():
    return flask(16, "A30,30 0 1 0 58,40", "M22,70 H78 A30,30 0 0 1 22,70 Z", neck_bottom=40)


@picture("lab/beaker")
def _():
    body = '<path d="M20,48 H80 V86 C80,90 77,92 73,92 H27 C23,92 20,90 20,86 Z" fill="#5aa9e6" fill-opacity="0.8"/>'
    body += '<path d="M14,12 L20,16 V86 C20,90 23,92 27,92 H73 C77,92 80,90 80,86 V14" fill="#d8f0fa" fill-opacity="0.35" stroke="#2f6f94" stroke-width="3.5" stroke-linejoin="round"/>'
    for y in (30, 44, 58, 72):
        body += f'<line x1="66" y1="{y}" x2="78" y2="{y}" stroke="#2f6f94" stroke-width="2"/>'
    return body


@picture("lab/thermometer", 40, 110)
def _():
    body = '<rect x="13" y="4" width="14" height="86" rx="7" fill="#f4fbff" stroke="#2f6f94" stroke-width="2.5"/>'
    body += '<circle cx="20" cy="94" r="11" fill="#d62828" stroke="#7a1010" stroke-width="2.5"/>'
    body += '<rect x="17.5" y="36" width="5" height="56" fill="#d62828"/>'
    for i in range(8):
        y = 12 + i * 9
        body += f'<line x1="27" y1="{y}" x2="{35 if i % 2 == 0 else 32}" y2="{y}" stroke="#333" stroke-width="1.6"/>'
    return body


@picture("lab/iron_stand", 90, 120)
def _():
    body = '<rect x="6" y="104" width="78" height="12" rx="2" fill="#3a3a3a"/>'
    body += '<rect x="20" y="6" width="7" height="100" fill="#8d949b" stroke="#444" stroke-width="1.5"/>'
    body += '<path d="M27,38 H62" stroke="#555" stroke-width="5"/><rect x="16" y="32" width="14" height="12" rx="2" fill="#555"/>'
    body += '<circle cx="70" cy="38" r="10" fill="none" stroke="#555" stroke-width="4"/>'
    body += '<path d="M27,70 H52" stroke="#555" stroke-width="5"/><rect x="16" y="64" width="14" height="12" rx="2" fill="#555"/>'
    body += '<path d="M52,64 L64,70 L52,76" fill="none" stroke="#555" stroke-width="4" stroke-linejoin="round"/>'
    return body


@picture("lab/measuring_cylinder", 50, 120)
def _():
    body = '<path d="M14,60 H36 V104 H14 Z" fill="#5aa9e6" fill-opacity="0.8"/>'
    body += '<path d="M10,6 L14,10 V104 H36 V6" fill="#d8f0fa" fill-opacity="0.35" stroke="#2f6f94" stroke-width="3" stroke-linejoin="round"/>'
    body += '<path d="M4,104 H46 L42,114 H8 Z" fill="#2f6f94"/>'
    for i in range(10):
        y = 16 + i * 9
        body += f'<line x1="26" y1="{y}" x2="36" y2="{y}" stroke="#2f6f94" stroke-width="{2 if i % 2 == 0 else 1.2}"/>'
    return body


@picture("lab/periodic_table", 140, 100)
def _():
    # The table's well-known outline: tall end columns, the gap in the top rows, the two rows below.
    colours = {"s": "#ef9a9a", "p": "#fff59d", "d": "#90caf9", "f": "#a5d6a7", "g": "#ce93d8"}
    cell = 7.4
    body = ""

    def box(col, row, kind, y0=6):
        return (f'<rect x="{3 + col * cell:.1f}" y="{y0 + row * cell:.1f}" width="{cell - 0.8:.1f}" '
                f'height="{cell - 0.8:.1f}" fill="{colours[kind]}" stroke="#555" stroke-width="0.5"/>')
    for row in range(7):
        for col in range(18):
            if row == 0 and col not in (0, 17):
                continue
            if row in (1, 2) and 2 <= col <= 11:
                continue
            kind = "s" if col < 2 else ("d" if col < 12 else ("g" if col == 17 else "p"))
            body += box(col, row, kind)
    for row in range(2):
        for col in range(3, 17):
            body += box(col, row, "f", y0=6 + 7.5 * cell)
    return body


@picture("lab/conical_flask")
def _():
    body = '<path d="M24,70 H76 L86,90 H14 Z" fill="#5aa9e6" fill-opacity="0.8"/>'
    body += '<path d="M41,6 V34 L12,88 C10,92 12,93 16,93 H84 C88,93 90,92 88,88 L59,34 V6" fill="#d8f0fa" fill-opacity="0.35" stroke="#2f6f94" stroke-width="3" stroke-linejoin="round"/>'
    body += '<path d="M37,6 H63" stroke="#2f6f94" stroke-width="3" stroke-linecap="round"/>'
    return body


@picture("lab/funnel")
def _():
    return '<path d="M10,10 H90 L56,52 V92 H44 V52 Z" fill="#d8f0fa" fill-opacity="0.45" stroke="#2f6f94" stroke-width="3.5" stroke-linejoin="round"/>' + \
        '<path d="M44,92 L50,98 L56,92" fill="none" stroke="#2f6f94" stroke-width="2"/>'


@picture("lab/separatory_funnel", 70, 120)
def _():
    body = '<path d="M35,14 C14,30 10,50 22,62 L31,72 H39 L48,62 C60,50 56,30 35,14 Z" fill="#d8f0fa" fill-opacity="0.45" stroke="#2f6f94" stroke-width="3"/>'
    body += '<path d="M20,52 C26,60 44,60 50,52 L48,62 L39,72 H31 L22,62 Z" fill="#f6c85f" fill-opacity="0.9"/>'
    body += '<rect x="29" y="4" width="12" height="10" rx="2" fill="#8d6e63" stroke="#4e342e" stroke-width="1.5"/>'
    body += '<path d="M32,72 V112 M38,72 V112" stroke="#2f6f94" stroke-width="3"/>'
    body += '<rect x="22" y="82" width="26" height="8" rx="3" fill="#f0f0f0" stroke="#2f6f94" stroke-width="2"/>'
    return body


@picture("lab/thistle_funnel", 60, 120)
def _():
    body = '<path d="M10,8 H50 C50,22 38,28 33,32 V114 H27 V32 C22,28 10,22 10,8 Z" fill="#d8f0fa" fill-opacity="0.45" stroke="#2f6f94" stroke-width="3" stroke-linejoin="round"/>'
    return body


@picture("lab/alcohol_lamp")
def _():
    body = '<path d="M50,6 C42,18 40,26 44,34 C46,38 54,38 56,34 C60,26 58,18 50,6 Z" fill="#ffb300" stroke="#e65100" stroke-width="2"/>'
    body += '<path d="M50,18 C46,26 46,30 48,33 H52 C54,30 54,26 50,18 Z" fill="#fff3c4"/>'
    body += '<rect x="46" y="34" width="8" height="8" fill="#f5f5f5" stroke="#555" stroke-width="1.5"/>'
    body += '<rect x="38" y="42" width="24" height="10" rx="2" fill="#cfd8dc" stroke="#455a64" stroke-width="2.5"/>'
    body += '<path d="M40,52 C18,56 14,68 14,78 C14,88 22,92 30,92 H70 C78,92 86,88 86,78 C86,68 82,56 60,52 Z" fill="#d8f0fa" fill-opacity="0.45" stroke="#2f6f94" stroke-width="3"/>'
    body += '<path d="M16,72 H84 C86,76 86,78 86,80 C86,88 78,92 70,92 H30 C22,92 14,88 14,80 C14,78 14,76 16,72 Z" fill="#b3e5fc" fill-opacity="0.8"/>'
    return body


@picture("lab/dropper", 40, 110)
def _():
    body = '<path d="M10,38 C8,14 12,4 20,4 C28,4 32,14 30,38 Z" fill="#e53935" stroke="#7f0000" stroke-width="2.5"/>'
    body += '<path d="M14,38 H26 V88 L21,104 H19 L14,88 Z" fill="#d8f0fa" fill-opacity="0.45" stroke="#2f6f94" stroke-width="2.5" stroke-linejoin="round"/>'
    body += '<circle cx="20" cy="108" r="2.5" fill="#5aa9e6"/>'
    return body


@picture("lab/glass_rod", 30, 120)
def _():
    return '<rect x="11" y="4" width="8" height="112" rx="4" fill="#d8f0fa" stroke="#2f6f94" stroke-width="2.5"/>' + \
        '<line x1="14" y1="10" x2="14" y2="110" stroke="#ffffff" stroke-width="1.5"/>'


@picture("lab/tube_holder", 120, 60)
def _():
    body = '<rect x="40" y="24" width="76" height="10" rx="3" fill="#c8893e" stroke="#7a4a1a" stroke-width="2"/>'
    body += '<path d="M8,22 H48 M8,36 H48 M8,22 V36" fill="none" stroke="#8d949b" stroke-width="4" stroke-linejoin="round"/>'
    body += '<path d="M48,22 L64,16 M48,36 L64,42" stroke="#8d949b" stroke-width="3.5"/>'
    body += '<rect x="100" y="22" width="6" height="14" fill="#7a4a1a"/>'
    return body


@picture("lab/evaporating_dish", 100, 60)
def _():
    return '<path d="M6,16 H94 C94,44 74,54 50,54 C26,54 6,44 6,16 Z" fill="#f5f5f5" stroke="#777" stroke-width="3"/>' + \
        '<path d="M12,22 H88 C86,38 70,46 50,46 C30,46 14,38 12,22 Z" fill="#b3e5fc" fill-opacity="0.8"/>' + \
        '<path d="M94,16 L100,12" stroke="#777" stroke-width="3"/>'


@picture("lab/gas_jar")
def _():
    body = '<path d="M24,14 H76 V88 C76,91 74,92 72,92 H28 C26,92 24,91 24,88 Z" fill="#d8f0fa" fill-opacity="0.35" stroke="#2f6f94" stroke-width="3"/>'
    body += '<rect x="16" y="8" width="68" height="6" fill="#e0f7fa" stroke="#2f6f94" stroke-width="2"/>'
    body += '<path d="M24,22 H76" stroke="#2f6f94" stroke-width="1.5"/>'
    return body


@picture("lab/delivery_tube", 120, 80)
def _():
    return '<path d="M10,8 V34 C10,44 16,48 26,48 H96 C106,48 110,54 110,62 V76" fill="none" stroke="#2f6f94" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>' + \
        '<path d="M10,8 V34 C10,44 16,48 26,48 H96 C106,48 110,54 110,62 V76" fill="none" stroke="#e1f5fe" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>' + \
        '<rect x="3" y="18" width="14" height="14" rx="2" fill="#8d6e63" stroke="#4e342e" stroke-width="1.5"/>'


# ================================================================================================
# 热学
# ================================================================================================

@picture("heat/heating_beaker", 100, 120)
def _():
    body = '<path d="M28,26 H72 V52 C72,55 70,56 67,56 H33 C30,56 28,55 28,52 Z" fill="#5aa9e6" fill-opacity="0.8"/>'
    body += '<path d="M26,8 V52 C26,56 29,58 33,58 H67 C71,58 74,56 74,52 V8" fill="#d8f0fa" fill-opacity="0.35" stroke="#2f6f94" stroke-width="3"/>'
    body += '<path d="M36,20 q4,-6 8,0 M54,16 q4,-6 8,0" fill="none" stroke="#90a4ae" stroke-width="2"/>'
    body += '<rect x="18" y="58" width="64" height="4" fill="#9e9e9e"/><path d="M22,62 L14,118 M78,62 L86,118" stroke="#555" stroke-width="3.5"/>'
    body += '<path d="M50,68 C45,76 44,82 47,88 H53 C56,82 55,76 50,68 Z" fill="#ffb300" stroke="#e65100" stroke-width="1.5"/>'
    body += '<rect x="46" y="88" width="8" height="6" fill="#f5f5f5" stroke="#555" stroke-width="1"/>'
    body += '<path d="M40,94 H60 C72,96 74,104 74,110 C74,116 68,118 62,118 H38 C32,118 26,116 26,110 C26,104 28,96 40,94 Z" fill="#d8f0fa" fill-opacity="0.5" stroke="#2f6f94" stroke-width="2.5"/>'
    return body


@picture("heat/clinical_thermometer", 120, 40)
def _():
    body = '<path d="M18,12 H108 C114,12 116,16 116,20 C116,24 114,28 108,28 H18 Z" fill="#f4fbff" stroke="#2f6f94" stroke-width="2.5"/>'
    body += '<path d="M18,15 L6,18 C2,19 2,21 6,22 L18,25 Z" fill="#b0bec5" stroke="#546e7a" stroke-width="2"/>'
    body += '<rect x="10" y="18.5" width="58" height="3" fill="#d62828"/>'
    for i in range(16):
        x = 30 + i * 5
        body += f'<line x1="{x}" y1="12" x2="{x}" y2="{17 if i % 5 else 19}" stroke="#333" stroke-width="1"/>'
    return body


# ================================================================================================
# 光学
# ================================================================================================

@picture("optics/convex_lens", 60, 110)
def _():
    body = '<path d="M30,6 C52,30 52,80 30,104 C8,80 8,30 30,6 Z" fill="#b3e5fc" fill-opacity="0.6" stroke="#0277bd" stroke-width="3"/>'
    return body + lines('<path d="M30,2 V108" stroke-dasharray="4 4"/>', 1.2, "#0277bd", halo=False)


@picture("optics/concave_lens", 60, 110)
def _():
    return '<path d="M12,6 H48 C36,34 36,76 48,104 H12 C24,76 24,34 12,6 Z" fill="#b3e5fc" fill-opacity="0.6" stroke="#0277bd" stroke-width="3" stroke-linejoin="round"/>'


@picture("optics/plane_mirror", 110, 50)
def _():
    body = '<rect x="8" y="20" width="94" height="8" fill="#cfe8f7" stroke="#0277bd" stroke-width="2.5"/>'
    return body + lines(hatch(8, 28, 102, 28, side=-1, step=8, length=8), 2, "#555", halo=False)


@picture("optics/concave_mirror", 60, 110)
def _():
    body = '<path d="M18,6 C40,34 40,76 18,104" fill="none" stroke="#0277bd" stroke-width="5"/>'
    for i in range(9):
        t = 0.08 + i * 0.105
        y = 6 + 98 * t
        x = 18 + 88 * t * (1 - t) * 0.75 * 1.33
        body += f'<line x1="{x + 2:.1f}" y1="{y:.1f}" x2="{x + 10:.1f}" y2="{y - 6:.1f}" stroke="#555" stroke-width="2"/>'
    return body


@picture("optics/convex_mirror", 60, 110)
def _():
    body = '<path d="M42,6 C20,34 20,76 42,104" fill="none" stroke="#0277bd" stroke-width="5"/>'
    for i in range(9):
        t = 0.08 + i * 0.105
        y = 6 + 98 * t
        x = 42 - 88 * t * (1 - t) * 0.75 * 1.33
        body += f'<line x1="{x + 3:.1f}" y1="{y:.1f}" x2="{x + 11:.1f}" y2="{y - 6:.1f}" stroke="#555" stroke-width="2"/>'
    return body


@picture("optics/prism", 120, 100)
def _():
    body = '<path d="M50,10 L88,84 H12 Z" fill="#e1f5fe" fill-opacity="0.7" stroke="#0277bd" stroke-width="3" stroke-linejoin="round"/>'
    body += lines('<path d="M2,56 L34,50"/>', 3, "#ffffff", halo=False).replace("#ffffff", "#fbc02d")
    for i, c in enumerate(["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5", "#5e35b1"]):
        body += f'<path d="M34,50 L66,{52 + i * 2} L118,{50 + i * 9}" fill="none" stroke="{c}" stroke-width="2.5"/>'
    return body


@picture("optics/ray", 110, 40)
def _():
    return lines('<path d="M6,20 H102 M60,12 L72,20 L60,28"/>', 3.5, "#d62828")


@picture("optics/candle", 50, 110)
def _():
    body = '<path d="M25,8 C18,22 17,30 21,38 C23,41 27,41 29,38 C33,30 32,22 25,8 Z" fill="#ffb300" stroke="#e65100" stroke-width="2"/>'
    body += '<path d="M25,20 C22,28 22,32 24,36 H26 C28,32 28,28 25,20 Z" fill="#fff3c4"/>'
    body += '<path d="M25,38 V46" stroke="#333" stroke-width="2"/>'
    body += '<rect x="13" y="46" width="24" height="56" rx="2" fill="#fff8e1" stroke="#c0a060" stroke-width="2.5"/>'
    body += '<rect x="6" y="100" width="38" height="6" rx="2" fill="#8d6e63"/>'
    return body


# ================================================================================================
# 数学 and 生物
# ================================================================================================

@picture("math/set_square")
def _():
    body = '<path d="M10,90 V10 L90,90 Z M22,78 V40 L60,78 Z" fill="#ffe082" fill-opacity="0.85" fill-rule="evenodd" stroke="#b28704" stroke-width="3" stroke-linejoin="round"/>'
    for i in range(1, 12):
        y = 90 - i * 6.5
        body += f'<line x1="10" y1="{y}" x2="{15 if i % 2 else 18}" y2="{y}" stroke="#6d4c00" stroke-width="1.2"/>'
    return body


@picture("math/compasses", 80, 110)
def _():
    body = '<rect x="35" y="4" width="10" height="12" rx="3" fill="#555"/>'
    body += '<circle cx="40" cy="20" r="6" fill="#8d949b" stroke="#333" stroke-width="2"/>'
    body += '<path d="M37,24 L14,100 M43,24 L64,92" stroke="#8d949b" stroke-width="6" stroke-linecap="round"/>'
    body += '<path d="M14,100 L12,108" stroke="#333" stroke-width="2.5"/><path d="M64,92 L67,104" stroke="#333" stroke-width="4"/>'
    body += '<path d="M24,62 L54,60" stroke="#777" stroke-width="2"/>'
    return body


@picture("bio/test_tube_sample", 40, 100)
def _():
    body = tube(10, 18, 20, 94, liquid=58, colour="#66bb6a")
    body += '<path d="M9,6 H31 V22 H9 Z" fill="#fafafa" stroke="#bdbdbd" stroke-width="2"/>'
    body += '<circle cx="16" cy="76" r="2" fill="#2e7d32"/><circle cx="23" cy="70" r="1.6" fill="#2e7d32"/><circle cx="20" cy="82" r="1.8" fill="#2e7d32"/>'
    return body


# ================================================================================================

def main():
    os.makedirs(ROOT, exist_ok=True)
    written = ["blackboard.svg", "whiteboard.svg"]
    with open(os.path.join(ROOT, "blackboard.svg"), "w", encoding="utf-8") as f:
        f.write(board_black())
    with open(os.path.join(ROOT, "whiteboard.svg"), "w", encoding="utf-8") as f:
        f.write(board_white())
    for name, (w, h, fn) in sorted(PICTURES.items()):
        path = os.path.join(ROOT, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(svg(w, h, fn()))
        written.append(name + ".svg")
    with open(os.path.join(ROOT, "art_files.cmake"), "w", encoding="utf-8") as f:
        f.write("# The pointer's vector pictures, compiled in as resources (written by\n"
                "# scripts/draw_gallery_art.py).\nset(JT_POINTER_ART\n")
        for name in written:
            f.write(f"  art/{name}\n")
        f.write(")\n")
    print(f"{len(written)} pictures", file=sys.stderr)


if __name__ == "__main__":
    main()
