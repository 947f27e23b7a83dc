# Sokoban level maker: random rooms; the boxes start on their goals and are pulled back.
#
#   pull_levels.py SEED TRIES BOXES WIDTH HEIGHT WALL_SHARE [KEEP [MIN_PUSHES]]
#
# pulls them back by a breadth-first search over pulls, so the farthest position found
# needs the most pushes of all (its push count is the fewest a solution can have). Prints
# the KEEP levels with the most pushes (or, with MIN_PUSHES, every level with at least that
# many as it is found), each after a "; pushes N" comment line. The Heavy Lifting set was
# made so, each level then checked and measured by bench/zuvel-sokoban.
#
#   pull_levels.py walk SEED COUNT BOXES WIDTH HEIGHT SHAPE PULLS
#
# is for more boxes than a full search over pulls can take: COUNT levels, each pulled back
# from its solved position by PULLS random pulls (pulls that take a box farther from the
# goals are favoured, and no pull undoes the one before). SHAPE is "open" (a room with
# random wall blocks), "goalroom" (the goals in a small room behind a door or a tunnel) or
# "tworooms" (two rooms joined by tunnels). Each level is printed after a "; shape S seed N
# pulls P" line. The solver's hard test set was made so and chosen with bench/zuvel-sokoban.
import heapq, random, sys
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

D4 = ((-1, 0), (0, 1), (1, 0), (0, -1))

def random_walls(g, rows, cols, wallp, rng):
    for r in rows:
        for c in cols:
            if rng.random() < wallp:
                g[r][c] = '#'

def goal_room_layout(w, h, nbox, wallp, rng):
    # The main room on the left; on the right, behind a wall, the goal room, reached through
    # a door or a tunnel of one to three cells.
    g = [['#'] * (w + 2) for _ in range(h + 2)]
    gw = rng.choice([2, 3, 4])
    gh = min(h, max(3, -(-(nbox + rng.choice([1, 2, 3])) // gw)))
    r0 = rng.randint(1, h - gh + 1)
    room = [(r, c) for r in range(r0, r0 + gh) for c in range(w - gw + 1, w + 1)]
    for r, c in room:
        g[r][c] = ' '
    tunnel = rng.choice([1, 1, 2, 3])
    door = rng.randint(r0 + 1, r0 + gh - 2)  # not on an edge row, so boxes can turn inside
    cx = w - gw
    for c in range(cx - tunnel + 1, cx + 1):
        g[door][c] = ' '
    main = range(1, cx - tunnel + 1)
    for r in range(1, h + 1):
        for c in main:
            g[r][c] = ' '
    random_walls(g, range(1, h + 1), main, wallp, rng)
    # Room to push boxes into the tunnel: no wall block next to its mouth.
    mouth = cx - tunnel
    for r in range(door - 1, door + 2):
        for c in range(mouth - 2, mouth + 1):
            if 1 <= r <= h and c >= 1:
                g[r][c] = ' '
    # Goals in an order that boxes pushed in from the mouth can fill: the deepest free
    # cell that a box still reaches, and from which the keeper gets out again.
    goals = []
    depth = {(door, mouth): 0}
    todo = [(door, mouth)]
    for r, c in todo:
        for dr, dc in D4:
            n = (r + dr, c + dc)
            if g[n[0]][n[1]] != '#' and n not in depth and n[1] > mouth:
                depth[n] = depth[(r, c)] + 1
                todo.append(n)
    while len(goals) < nbox:
        for cell in sorted((x for x in room if x not in goals), key=lambda x: -depth.get(x, -1)):
            if box_reaches(g, set(goals), (door, mouth), (door, mouth - 1), cell):
                goals.append(cell)
                break
        else:
            break
    # What the room cannot take goes to the main room.
    rest = [x for x in floor_cells(g) if x[1] < mouth - 1 and x not in goals]
    if len(goals) < nbox // 2 or len(rest) < nbox - len(goals):
        return None, None
    return g, goals + rng.sample(rest, nbox - len(goals))

def box_reaches(g, boxes, start, keeper, target):
    # Whether pushes take a box from `start` to `target` past the fixed `boxes`, the keeper
    # starting on `keeper`, and leave the keeper a way back to `start`.
    def region(p, box):
        seen = {p}; q = [p]
        while q:
            r, c = q.pop()
            for dr, dc in D4:
                n = (r + dr, c + dc)
                if g[n[0]][n[1]] != '#' and n not in boxes and n != box and n not in seen:
                    seen.add(n); q.append(n)
        return seen
    seen = set()
    todo = [(start, keeper)]
    while todo:
        box, p = todo.pop()
        R = region(p, box)
        if box == target:
            if start in R:
                return True
            continue
        key = (box, min(R))
        if key in seen:
            continue
        seen.add(key)
        for dr, dc in D4:
            behind = (box[0] - dr, box[1] - dc)
            ahead = (box[0] + dr, box[1] + dc)
            if behind in R and g[ahead[0]][ahead[1]] != '#' and ahead not in boxes:
                todo.append((ahead, box))
    return False

def two_rooms_layout(w, h, nbox, wallp, rng):
    # Two rooms side by side, a wall between them crossed by two tunnels.
    g = [['#'] * (w + 2) for _ in range(h + 2)]
    cx = rng.randint(w // 2 - 1, w // 2 + 1)
    thick = rng.choice([1, 2])
    for r in range(1, h + 1):
        for c in range(1, w + 1):
            if not (cx <= c < cx + thick):
                g[r][c] = ' '
    random_walls(g, range(1, h + 1), [c for c in range(1, w + 1) if not (cx <= c < cx + thick)], wallp, rng)
    for r in rng.sample(range(1, h + 1), 2):
        for c in range(cx - 2, cx + thick + 2):
            if 1 <= c <= w:
                g[r][c] = ' '
    cells = floor_cells(g)
    return g, rng.sample(cells, nbox) if len(cells) >= nbox else None

def open_layout(w, h, nbox, wallp, rng):
    g = make_room(w, h, wallp, rng)
    cells = floor_cells(g)
    return g, rng.sample(cells, nbox) if len(cells) >= nbox else None

def pull_walk(g, goals, pulls, rng, search=4000):
    cells = floor_cells(g)
    idx = {rc: i for i, rc in enumerate(cells)}
    nb = [[idx.get((r + dr, c + dc), -1) for dr, dc in D4] for r, c in cells]
    gs = set(idx[x] for x in goals)
    # Walking distance to the nearest goal, to favour pulls that take a box away.
    far = [-1] * len(cells)
    todo = list(gs)
    for x in gs:
        far[x] = 0
    for x in todo:
        for y in nb[x]:
            if y >= 0 and far[y] < 0:
                far[y] = far[x] + 1
                todo.append(y)
    def region(p, bx):
        seen = {p}; q = [p]
        while q:
            x = q.pop()
            for y in nb[x]:
                if y >= 0 and y not in seen and y not in bx:
                    seen.add(y); q.append(y)
        return seen
    def score(bx):
        return (sum(1 for b in bx if b in gs), -sum(far[b] for b in bx))
    def pulls_from(p, bx):
        for x in region(p, bx):
            for k in range(4):
                b = nb[x][k]
                if b < 0 or b not in bx:
                    continue
                back = nb[x][(k + 2) % 4]
                if back >= 0 and back not in bx:
                    yield b, x, back
    boxes = set(gs)
    # The keeper ends a solution next to the last box it placed, on the open side.
    free = [i for i in range(len(cells)) if i not in boxes and any(y in boxes for y in nb[i])]
    free = free or [i for i in range(len(cells)) if i not in boxes]
    most = max(len(region(i, boxes)) for i in free)
    keeper = rng.choice([i for i in free if len(region(i, boxes)) == most])
    # First a best-first search over pulls for a position with the boxes off their goals and
    # far from them, then random pulls from there.
    startbx = frozenset(boxes)
    seen = {(startbx, min(region(keeper, startbx)))}
    heap = [(score(startbx), rng.random(), startbx, keeper)]
    best = (score(startbx), startbx, keeper)
    while heap and len(seen) < search:
        sc, _, bx, p = heapq.heappop(heap)
        if sc < best[0]:
            best = (sc, bx, p)
        for b, x, back in pulls_from(p, bx):
            nbx = (bx - {b}) | {x}
            key = (nbx, min(region(back, nbx)))
            if key in seen:
                continue
            seen.add(key)
            heapq.heappush(heap, (score(nbx), rng.random(), nbx, back))
    boxes, keeper = set(best[1]), best[2]
    last = None
    for n in range(pulls):
        options, weights = [], []
        for b, x, back in pulls_from(keeper, boxes):
            if last == (x, b):
                continue  # would push the box straight back
            if b not in gs and x in gs:
                continue  # keeps the boxes off their goals
            options.append((b, x, back))
            weights.append(6 if far[x] > far[b] else 1 if far[x] == far[b] else 0.2)
        if not options:
            break
        b, x, back = rng.choices(options, weights)[0]
        boxes.discard(b); boxes.add(x)
        keeper = back
        last = (b, x)
    return cells, boxes, keeper

def walk_main(args):
    seed, count, nbox, w, h = (int(a) for a in args[:5])
    shape, pulls = args[5], int(args[6])
    layouts = {'open': open_layout, 'goalroom': goal_room_layout, 'tworooms': two_rooms_layout}
    made = 0
    n = 0
    while made < count and n < 1000 * count:
        rng = random.Random(seed * 100003 + n)
        n += 1
        g, goals = layouts[shape](w, h, nbox, rng.choice([0.1, 0.15, 0.2]), rng)
        if g is None or goals is None or not connected(g, floor_cells(g)):
            continue
        cells, boxes, keeper = pull_walk(g, goals, pulls, rng)
        gs = set(goals)
        if sum(1 for b in boxes if cells[b] in gs) > 1:
            continue  # most boxes must start off their goals
        print(f"; shape {shape} seed {seed} try {n - 1} pulls {pulls}")
        print(render(g, cells, goals, boxes, keeper))
        print(flush=True)
        made += 1

def main():
    if sys.argv[1] == 'walk':
        return walk_main(sys.argv[2:])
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
