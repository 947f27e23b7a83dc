# Sokoban level maker: random rooms; the boxes start on their goals and are pulled back by a
# breadth-first search over pulls, so the farthest position found needs the most pushes of
# all (its push count is the fewest a solution can have). The Heavy Lifting set was made
# with it, each level then checked and measured by bench/zuvel-sokoban.
#
#   pull_levels.py SEED TRIES BOXES WIDTH HEIGHT WALL_SHARE [KEEP [MIN_PUSHES]]
#
# Prints the KEEP levels with the most pushes (or, with MIN_PUSHES, every level with at
# least that many as it is found), each after a "; pushes N" comment line.
import random, sys
from collections import deque

def make_room(w, h, wallp, rng):
    g = [['#'] * (w + 2) for _ in range(h + 2)]
    for r in range(1, h + 1):
        for c in range(1, w + 1):
            g[r][c] = '#' if rng.random() < wallp else ' '
    return g

def floor_cells(g):
    return [(r, c) for r in range(len(g)) for c in range(len(g[0])) if g[r][c] != '#']

def connected(g, cells):
    if not cells:
        return False
    s = set(cells); seen = {cells[0]}; q = [cells[0]]
    while q:
        r, c = q.pop()
        for dr, dc in ((1,0),(-1,0),(0,1),(0,-1)):
            n = (r+dr, c+dc)
            if n in s and n not in seen:
                seen.add(n); q.append(n)
    return len(seen) == len(s)

def solve_reverse(g, goals):
    H, W = len(g), len(g[0])
    idx = {}
    cells = floor_cells(g)
    for i, rc in enumerate(cells):
        idx[rc] = i
    nb = [[-1]*4 for _ in cells]
    D = ((-1,0),(0,1),(1,0),(0,-1))
    for i,(r,c) in enumerate(cells):
        for k,(dr,dc) in enumerate(D):
            n = (r+dr,c+dc)
            if n in idx: nb[i][k] = idx[n]
    n = len(cells)
    def reach(p, boxes):
        seen = {p}; q = [p]
        while q:
            x = q.pop()
            for y in nb[x]:
                if y >= 0 and y not in seen and y not in boxes:
                    seen.add(y); q.append(y)
        return seen
    gb = frozenset(idx[x] for x in goals)
    start = []
    done = set()
    for p in range(n):
        if p in gb or p in done: continue
        R = reach(p, gb); done |= R
        start.append((min(R), gb))
    dist = {}
    q = deque()
    for s in start:
        dist[s] = 0; q.append(s)
    best = 0; bests = []
    while q:
        st = q.popleft(); d = dist[st]
        p, boxes = st
        R = reach(p, boxes)
        for x in R:
            for k in range(4):
                b = nb[x][k]
                if b < 0 or b not in boxes: continue
                back = nb[x][(k+2)%4]
                if back < 0 or back in boxes: continue
                nbx = (boxes - {b}) | {x}
                R2p = back
                # normalise the player
                R2 = reach(R2p, nbx)
                ns = (min(R2), frozenset(nbx))
                if ns not in dist:
                    dist[ns] = d + 1; q.append(ns)
                    if d + 1 > best:
                        best = d + 1; bests = [ns]
                    elif d + 1 == best:
                        bests.append(ns)
    return best, bests, cells, len(dist)

def render(g, cells, goals, boxes, player):
    out = [row[:] for row in g]
    gs = set(goals)
    for (r,c) in gs: out[r][c] = '.'
    for i in boxes:
        r,c = cells[i]; out[r][c] = '*' if (r,c) in gs else '$'
    r,c = cells[player]; out[r][c] = '+' if (r,c) in gs else '@'
    # trim walls not next to floor
    H, W = len(out), len(out[0])
    def near_floor(r, c):
        for dr in (-1,0,1):
            for dc in (-1,0,1):
                rr, cc = r+dr, c+dc
                if 0 <= rr < H and 0 <= cc < W and g[rr][cc] != '#': return True
        return False
    lines = []
    for r in range(H):
        line = ''.join(out[r][c] if (out[r][c] != '#' or near_floor(r,c)) else ' ' for c in range(W))
        lines.append(line.rstrip())
    while lines and not lines[0].strip(): lines.pop(0)
    while lines and not lines[-1].strip(): lines.pop()
    return '\n'.join(lines)

def main():
    seed = int(sys.argv[1]); tries = int(sys.argv[2]); nbox = int(sys.argv[3])
    w, h = int(sys.argv[4]), int(sys.argv[5]); wallp = float(sys.argv[6])
    rng = random.Random(seed)
    results = []
    for t in range(tries):
        g = make_room(w, h, wallp, rng)
        cells = floor_cells(g)
        if len(cells) < nbox + 8 or not connected(g, cells): continue
        goals = rng.sample(cells, nbox)
        best, bests, cl, total = solve_reverse(g, goals)
        # prefer a far position with no box on a goal
        gs = set(goals)
        cand = [s for s in bests if not any(cl[i] in gs for i in s[1])] or bests
        if not cand: continue
        st = rng.choice(cand)
        lvl = render(g, cl, goals, st[1], st[0])
        results.append((best, total, lvl))
        print(f"; try {t} pushes {best} states {total}", file=sys.stderr)
        if best >= int(sys.argv[8]) if len(sys.argv) > 8 else False:
            print(f"; pushes {best} reverse states {total}\n{lvl}\n", flush=True)
    results.sort(key=lambda x: -x[0])
    if len(sys.argv) > 8:
        return
    for best, total, lvl in results[:int(sys.argv[7]) if len(sys.argv) > 7 else 3]:
        print(f"; pushes {best} reverse states {total}")
        print(lvl)
        print()

main()
