#!/usr/bin/env python3
"""Draws the dealer portraits: four dealers, each calm, pleased, surprised and blinking.

Run it in this folder to rewrite Dealer_<id>_<face>.svg. Every dealer shares one bust (a
plum-edged waistcoat, a white shirt, a bow tie) and one face construction; hair, skin,
accessories and colours make the characters, and the face parts make the moods.
"""

PLUM = "#3a2154"
INK = "#2a1622"
GOLD = ("#fff5bf", "#ffe37a", "#ffb8a3")

DEALERS = {
    "pip": dict(skin=("#fbd9bd", "#efb48f"), hair="#e8773a", hairDark="#c2551f", vest=("#ff7a9b", "#c23a66"),
                tie=("#8fe3c7", "#3f9c86"), brows="#b4501f"),
    "moss": dict(skin=("#f0c7a4", "#d99a76"), hair="#c9c3d3", hairDark="#9c95a8", vest=("#6b59c9", "#3b2a86"),
                 tie=GOLD[1:], brows="#8d869a"),
    "nana": dict(skin=("#f9dcc7", "#e7b49b"), hair="#efe9fb", hairDark="#c8bde6", vest=("#b9a6f0", "#7350ad"),
                 tie=("#ff8fab", "#e0507a"), brows="#b3a6cc"),
    "bean": dict(skin=("#b7785a", "#8a5238"), hair="#2d1e1c", hairDark="#1a1110", vest=("#5cb3a3", "#2c6470"),
                 tie=GOLD[1:], brows="#241716"),
}

FACES = ["calm", "pleased", "surprised", "blink"]


def defs(d):
    s, v, t = d["skin"], d["vest"], d["tie"]
    return f"""  <defs>
    <linearGradient id="skin" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="{s[0]}"/><stop offset="1" stop-color="{s[1]}"/>
    </linearGradient>
    <linearGradient id="vest" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{v[0]}"/><stop offset="1" stop-color="{v[1]}"/>
    </linearGradient>
    <linearGradient id="tie" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{t[0]}"/><stop offset="1" stop-color="{t[1]}"/>
    </linearGradient>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{GOLD[0]}"/><stop offset="0.5" stop-color="{GOLD[1]}"/><stop offset="1" stop-color="{GOLD[2]}"/>
    </linearGradient>
    <radialGradient id="cheek" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#ff5c8a" stop-opacity="0.55"/><stop offset="1" stop-color="#ff5c8a" stop-opacity="0"/>
    </radialGradient>
  </defs>
"""


def bust(d):
    return f"""  <path d="M18 200 C20 170 46 152 100 150 C154 152 180 170 182 200 Z" fill="{PLUM}"/>
  <path d="M24 200 C27 174 50 158 100 156 C150 158 173 174 176 200 Z" fill="url(#vest)"/>
  <path d="M78 154 L100 200 L122 154 Z" fill="#fbfaff"/>
  <path d="M78 154 L92 170 L100 200 L70 200 Z M122 154 L108 170 L100 200 L130 200 Z" fill="{PLUM}" fill-opacity="0.35"/>
  <circle cx="100" cy="182" r="2.6" fill="url(#gold)"/>
  <circle cx="100" cy="194" r="2.6" fill="url(#gold)"/>
  <path d="M84 128 L116 128 L118 158 Q100 166 82 158 Z" fill="url(#skin)"/>
  <path d="M84 134 Q100 146 116 134 L116 142 Q100 152 84 142 Z" fill="{PLUM}" fill-opacity="0.18"/>
  <path d="M100 160 L80 150 L80 170 Z M100 160 L120 150 L120 170 Z" fill="url(#tie)" stroke="{PLUM}" stroke-width="1.2" stroke-linejoin="round"/>
  <rect x="95" y="155" width="10" height="10" rx="3" fill="url(#tie)" stroke="{PLUM}" stroke-width="1.2"/>
"""


def head():
    return """  <circle cx="56" cy="94" r="10" fill="url(#skin)"/>
  <circle cx="144" cy="94" r="10" fill="url(#skin)"/>
  <ellipse cx="100" cy="88" rx="45" ry="49" fill="url(#skin)"/>
  <ellipse cx="76" cy="108" rx="11" ry="7" fill="url(#cheek)"/>
  <ellipse cx="124" cy="108" rx="11" ry="7" fill="url(#cheek)"/>
  <path d="M100 94 Q95 104 100 107" fill="none" stroke="#7a3b2a" stroke-opacity="0.45" stroke-width="2.4" stroke-linecap="round"/>
"""


def face(mood, d):
    b = d["brows"]
    out = []
    if mood == "surprised":
        out.append(f'  <path d="M71 70 Q82 62 92 69 M108 69 Q118 62 129 70" fill="none" stroke="{b}" stroke-width="3.6" stroke-linecap="round"/>')
        for x in (82, 118):
            out.append(f'  <ellipse cx="{x}" cy="88" rx="8.5" ry="9.5" fill="#ffffff" stroke="{INK}" stroke-width="1.2"/>')
            out.append(f'  <circle cx="{x}" cy="89" r="4.6" fill="{INK}"/>')
            out.append(f'  <circle cx="{x + 1.6}" cy="87" r="1.6" fill="#ffffff"/>')
        out.append(f'  <ellipse cx="100" cy="118" rx="6.5" ry="8.5" fill="#7a1f2e" stroke="{INK}" stroke-width="1.5"/>')
    else:
        out.append(f'  <path d="M73 77 Q82 72 91 76 M109 76 Q118 72 127 77" fill="none" stroke="{b}" stroke-width="3.6" stroke-linecap="round"/>')
        if mood == "calm":
            for x in (82, 118):
                out.append(f'  <ellipse cx="{x}" cy="90" rx="5.2" ry="6.6" fill="{INK}"/>')
                out.append(f'  <circle cx="{x + 1.8}" cy="87.6" r="1.8" fill="#ffffff"/>')
        elif mood == "blink":
            for x in (82, 118):
                out.append(f'  <path d="M{x - 6} 91 Q{x} 95 {x + 6} 91" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
        else:  # pleased: eyes closed in a smile
            for x in (82, 118):
                out.append(f'  <path d="M{x - 6.5} 93 Q{x} 84 {x + 6.5} 93" fill="none" stroke="{INK}" stroke-width="3.2" stroke-linecap="round"/>')
        if mood == "pleased":
            out.append(f'  <path d="M84 110 Q100 134 116 110 Q100 116 84 110 Z" fill="#7a1f2e" stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>')
            out.append('  <path d="M91 121 Q100 116 109 121 Q100 128 91 121 Z" fill="#ff7a8f"/>')
        else:
            out.append(f'  <path d="M88 113 Q100 121 112 113" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    return "\n".join(out) + "\n"


def hair_back(name, d):
    h = d["hair"]
    if name == "nana":
        return f'  <circle cx="100" cy="36" r="17" fill="{h}" stroke="{d["hairDark"]}" stroke-width="1.5"/>\n' \
               f'  <path d="M50 96 Q44 50 100 38 Q156 50 150 96 Q142 70 100 64 Q58 70 50 96 Z" fill="{h}"/>\n'
    if name == "bean":
        puffs = [(100, 34, 22), (74, 40, 19), (126, 40, 19), (56, 58, 17), (144, 58, 17), (50, 80, 14), (150, 80, 14),
                 (86, 30, 16), (114, 30, 16)]
        return "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{h}"/>\n' for x, y, r in puffs)
    return ""


def hair_front(name, d):
    h, hd = d["hair"], d["hairDark"]
    if name == "pip":
        return (f'  <path d="M56 80 Q52 40 100 36 Q148 40 144 80 Q132 58 112 58 Q106 50 96 56 Q74 54 56 80 Z" fill="{h}"/>\n'
                f'  <path d="M98 38 Q92 24 104 20 Q100 30 110 34 Z" fill="{h}"/>\n'
                f'  <path d="M54 70 Q100 44 146 70 L150 79 Q100 58 50 79 Z" fill="#8fe3c7" stroke="#3f9c86" stroke-width="1.5" stroke-linejoin="round"/>\n'
                f'  <path d="M58 70 Q100 50 142 70" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="1.6"/>\n'
                + "".join(f'  <circle cx="{x}" cy="{y}" r="1.3" fill="{hd}" fill-opacity="0.7"/>\n'
                          for x, y in [(70, 100), (75, 103), (66, 104), (130, 100), (125, 103), (134, 104)]))
    if name == "moss":
        return (f'  <path d="M55 98 Q50 64 62 54 Q62 76 66 92 Z M145 98 Q150 64 138 54 Q138 76 134 92 Z" fill="{h}"/>\n'
                f'  <ellipse cx="86" cy="50" rx="14" ry="6" fill="#ffffff" fill-opacity="0.35"/>\n'
                f'  <path d="M58 100 Q62 146 100 148 Q138 146 142 100 Q134 126 114 124 Q100 118 86 124 Q66 126 58 100 Z" fill="{h}" stroke="{hd}" stroke-width="1.2"/>\n'
                f'  <path d="M82 112 Q92 104 100 110 Q108 104 118 112 Q110 118 100 114 Q90 118 82 112 Z" fill="{hd}"/>\n'
                f'  <circle cx="82" cy="90" r="12" fill="#ffffff" fill-opacity="0.12" stroke="url(#gold)" stroke-width="2.4"/>\n'
                f'  <circle cx="118" cy="90" r="12" fill="#ffffff" fill-opacity="0.12" stroke="url(#gold)" stroke-width="2.4"/>\n'
                f'  <path d="M94 89 Q100 85 106 89 M70 88 L57 85 M130 88 L143 85" fill="none" stroke="url(#gold)" stroke-width="2.2" stroke-linecap="round"/>\n')
    if name == "nana":
        return (f'  <path d="M56 84 Q54 46 100 42 Q146 46 144 84 Q136 60 116 58 Q100 66 84 58 Q64 60 56 84 Z" fill="{h}" stroke="{hd}" stroke-width="1.2"/>\n'
                f'  <path d="M70 60 Q84 52 96 58 M104 58 Q116 52 130 60" fill="none" stroke="{hd}" stroke-width="1.6" stroke-linecap="round"/>\n'
                f'  <circle cx="100" cy="28" r="4" fill="#ff8fab"/>\n'
                f'  <circle cx="54" cy="106" r="4" fill="#ffffff" stroke="{hd}" stroke-width="1"/>\n'
                f'  <circle cx="146" cy="106" r="4" fill="#ffffff" stroke="{hd}" stroke-width="1"/>\n'
                f'  <path d="M69 92 Q70 80 82 80 Q94 80 95 90 Q94 99 82 99 Q70 99 69 92 Z M105 90 Q106 80 118 80 Q130 80 131 92 Q130 99 118 99 Q106 99 105 90 Z" fill="#ffffff" fill-opacity="0.14" stroke="#e0507a" stroke-width="2.2"/>\n'
                f'  <path d="M95 88 Q100 85 105 88" fill="none" stroke="#e0507a" stroke-width="2"/>\n')
    if name == "bean":
        return (f'  <path d="M56 78 Q60 48 100 46 Q140 48 144 78 Q128 62 100 62 Q72 62 56 78 Z" fill="{h}"/>\n'
                + "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{hd}" fill-opacity="0.5"/>\n'
                          for x, y, r in [(80, 32, 4), (112, 26, 4), (60, 52, 3.5), (138, 50, 4), (96, 44, 3)])
                + '  <circle cx="145" cy="106" r="5.5" fill="none" stroke="url(#gold)" stroke-width="2.6"/>\n')
    return ""


def portrait(name, mood):
    d = DEALERS[name]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
            + defs(d) + hair_back(name, d) + bust(d) + head() + face(mood, d) + hair_front(name, d) + "</svg>\n")


if __name__ == "__main__":
    for name in DEALERS:
        for mood in FACES:
            with open(f"Dealer_{name}_{mood}.svg", "w") as f:
                f.write(portrait(name, mood))
