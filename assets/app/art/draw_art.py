#!/usr/bin/env python3
"""Draws the shop fronts and the splash picture of the concourse (our own vector art)."""

W, H = 620, 400


def front(name, wall_top, wall_bottom, awning_a, awning_b, glow, trim, sign_board, emblem=""):
    stripes = []
    n = 12
    sw = (W - 60) / n
    for i in range(n):
        colour = awning_a if i % 2 == 0 else awning_b
        x = 30 + i * sw
        stripes.append(
            f'<path d="M{x:.1f} 150 h{sw:.1f} v34 q{-sw/2:.1f} 18 {-sw:.1f} 0 Z" fill="{colour}"/>')
    bulbs = "".join(
        f'<circle cx="{40 + i * 45:.0f}" cy="{140}" r="5" fill="#fff6c0" opacity="0.95"/>' for i in range(13))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">
  <defs>
    <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{wall_top}"/><stop offset="1" stop-color="{wall_bottom}"/>
    </linearGradient>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2a1d52"/><stop offset="1" stop-color="#6b4fb8"/>
    </linearGradient>
    <radialGradient id="glow" cx="0.5" cy="0.4" r="0.7">
      <stop offset="0" stop-color="{glow}" stop-opacity="1"/><stop offset="1" stop-color="{glow}" stop-opacity="0.35"/>
    </radialGradient>
    <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#3b2660"/><stop offset="1" stop-color="#1f1438"/>
    </linearGradient>
  </defs>
  <rect width="{W}" height="{H}" fill="url(#sky)"/>
  <circle cx="80" cy="40" r="2" fill="#fff" opacity="0.7"/><circle cx="540" cy="28" r="2.5" fill="#fff" opacity="0.8"/>
  <circle cx="300" cy="18" r="1.5" fill="#fff" opacity="0.6"/><circle cx="460" cy="60" r="1.8" fill="#fff" opacity="0.6"/>
  <rect x="20" y="30" width="{W - 40}" height="{H - 70}" rx="14" fill="url(#wall)"/>
  <rect x="{W/2 - 120}" y="44" width="240" height="80" rx="18" fill="{sign_board}" stroke="{trim}" stroke-width="5"/>
  {emblem}
  {bulbs}
  {''.join(stripes)}
  <rect x="56" y="206" width="170" height="120" rx="12" fill="url(#glow)" stroke="{trim}" stroke-width="6"/>
  <rect x="{W - 226}" y="206" width="170" height="120" rx="12" fill="url(#glow)" stroke="{trim}" stroke-width="6"/>
  <path d="M66 296 q40 -26 70 -8 q30 18 80 -6 v44 h-150 Z" fill="#ffffff" opacity="0.18"/>
  <path d="M{W - 216} 300 q40 -30 80 -6 q30 14 70 -8 v40 h-150 Z" fill="#ffffff" opacity="0.18"/>
  <path d="M{W/2 - 52} 330 v-96 a52 52 0 0 1 104 0 v96 Z" fill="{trim}"/>
  <path d="M{W/2 - 42} 330 v-92 a42 42 0 0 1 84 0 v92 Z" fill="#2b1b46"/>
  <circle cx="{W/2 + 26}" cy="286" r="5" fill="#ffe37a"/>
  <rect x="0" y="{H - 42}" width="{W}" height="42" fill="url(#floor)"/>
  <path d="M{W/2 - 70} {H - 42} h140 l26 42 h-192 Z" fill="#c0395f" opacity="0.9"/>
</svg>
'''


poker_emblem = '''<g transform="translate(310 84)">
    <circle r="30" fill="#8fe3c8" stroke="#fff" stroke-width="4"/>
    <circle r="21" fill="none" stroke="#fff" stroke-width="4" stroke-dasharray="8 6"/>
    <path d="M0 -13 C4 -6 11 -3 11 3 C11 8 5 10 2 7 L4 13 H-4 L-2 7 C-5 10 -11 8 -11 3 C-11 -3 -4 -6 0 -13 Z" fill="#3a2154"/>
    <g transform="translate(-62 6)"><circle r="17" fill="#ff5c8a" stroke="#fff" stroke-width="3"/><circle r="10" fill="none" stroke="#fff" stroke-width="3" stroke-dasharray="5 4"/></g>
    <g transform="translate(62 6)"><circle r="17" fill="#ffe37a" stroke="#fff" stroke-width="3"/><circle r="10" fill="none" stroke="#fff" stroke-width="3" stroke-dasharray="5 4"/></g>
  </g>'''

arts = {
    "StoreFrontPoker.svg": front("poker", "#2f8f9c", "#5a4fb8", "#8fe3c8", "#ffffff", "#b8f5e2", "#ffffff",
                                 "#3a2154", poker_emblem),
    "StoreFront21.svg": front("21", "#b04c9e", "#d9628a", "#ffe37a", "#ffffff", "#ffe9a8", "#ffffff", "#fff5c0"),
    "StoreFrontSolitaire.svg": front("solitaire", "#cc6b66", "#9e5cb3", "#ffb9a3", "#ffffff", "#ffd9cc", "#ffffff",
                                     "#fff5c0"),
}

splash = f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 1000" width="1000" height="1000">
  <defs>
    <radialGradient id="bg" cx="0.5" cy="0.42" r="0.75">
      <stop offset="0" stop-color="#a45fd0"/><stop offset="0.6" stop-color="#6e52c7"/><stop offset="1" stop-color="#3d2a7a"/>
    </radialGradient>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff5c0"/><stop offset="0.5" stop-color="#ffe37a"/><stop offset="1" stop-color="#ffb8a3"/>
    </linearGradient>
  </defs>
  <rect width="1000" height="1000" fill="url(#bg)"/>
  {''.join(f'<circle cx="{(i * 137) % 1000}" cy="{(i * 251) % 1000}" r="{2 + i % 4}" fill="#fff" opacity="{0.25 + (i % 5) * 0.1:.2f}"/>' for i in range(40))}
  <g transform="translate(500 430)">
    <g transform="rotate(-16) translate(-150 0)"><rect x="-70" y="-100" width="140" height="200" rx="16" fill="#fff" stroke="#3a2154" stroke-width="4"/>
      <text x="-48" y="-52" font-family="sans-serif" font-weight="900" font-size="44" fill="#e0334d">A</text>
      <path d="M0 -22 C10 -40 40 -40 40 -12 C40 14 0 36 0 50 C0 36 -40 14 -40 -12 C-40 -40 -10 -40 0 -22 Z" fill="#e0334d"/></g>
    <g transform="rotate(16) translate(150 0)"><rect x="-70" y="-100" width="140" height="200" rx="16" fill="#fff" stroke="#3a2154" stroke-width="4"/>
      <text x="-48" y="-52" font-family="sans-serif" font-weight="900" font-size="44" fill="#2a1d3a">K</text>
      <path d="M0 -40 C12 -20 42 -6 42 16 C42 34 18 40 6 28 L12 52 H-12 L-6 28 C-18 40 -42 34 -42 16 C-42 -6 -12 -20 0 -40 Z" fill="#2a1d3a"/></g>
    <circle r="120" fill="url(#gold)" stroke="#fff" stroke-width="8"/>
    <path d="M0 -72 L20 -24 L72 -22 L32 12 L46 64 L0 36 L-46 64 L-32 12 L-72 -22 L-20 -24 Z" fill="#3a2154"/>
  </g>
  <text x="500" y="680" text-anchor="middle" font-family="sans-serif" font-weight="900" font-size="96" fill="#3a2154" opacity="0.5">Parlorix</text>
  <text x="500" y="672" text-anchor="middle" font-family="sans-serif" font-weight="900" font-size="96" fill="url(#gold)">Parlorix</text>
</svg>
'''

if __name__ == "__main__":
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    for name, svg in arts.items():
        open(os.path.join(here, name), "w").write(svg)
    open(os.path.join(here, "LoadingArt.svg"), "w").write(splash)
