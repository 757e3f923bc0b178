// Plane geometry helpers for the map generator: areas, containment, hulls, labels, simplification.

// Shoelace area; positive for rings that run clockwise on screen (y down).
export function ringArea(ring) {
  let a = 0;
  for (let i = 0, n = ring.length, j = n - 1; i < n; j = i++) {
    a += ring[j][0] * ring[i][1] - ring[i][0] * ring[j][1];
  }
  return a / 2;
}

// Outer ring minus holes, in map units squared.
export function polygonArea(rings) {
  let a = Math.abs(ringArea(rings[0]));
  for (let i = 1; i < rings.length; i++) a -= Math.abs(ringArea(rings[i]));
  return a;
}

export function pointInRing(x, y, ring) {
  let inside = false;
  for (let i = 0, n = ring.length, j = n - 1; i < n; j = i++) {
    const [xi, yi] = ring[i];
    const [xj, yj] = ring[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

export function pointInPolygon(x, y, rings) {
  if (!pointInRing(x, y, rings[0])) return false;
  for (let i = 1; i < rings.length; i++) if (pointInRing(x, y, rings[i])) return false;
  return true;
}

// Same test on a flat [x0, y0, x1, y1, ...] ring.
export function pointInFlatRing(x, y, flat) {
  let inside = false;
  const n = flat.length / 2;
  for (let i = 0, j = n - 1; i < n; j = i++) {
    const xi = flat[2 * i], yi = flat[2 * i + 1], xj = flat[2 * j], yj = flat[2 * j + 1];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Flat triangle list (x,y per vertex, 3 vertices each); edges count as inside.
export function pointInTriangles(x, y, tris) {
  for (let i = 0; i + 5 < tris.length; i += 6) {
    const ax = tris[i], ay = tris[i + 1], bx = tris[i + 2], by = tris[i + 3], cx = tris[i + 4], cy = tris[i + 5];
    const d1 = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    const d2 = (cx - bx) * (y - by) - (cy - by) * (x - bx);
    const d3 = (ax - cx) * (y - cy) - (ay - cy) * (x - cx);
    const neg = d1 < 0 || d2 < 0 || d3 < 0;
    const pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

function segmentDistanceSq(px, py, a, b) {
  let x = a[0], y = a[1];
  let dx = b[0] - x, dy = b[1] - y;
  if (dx !== 0 || dy !== 0) {
    const t = ((px - x) * dx + (py - y) * dy) / (dx * dx + dy * dy);
    if (t > 1) { x = b[0]; y = b[1]; } else if (t > 0) { x += dx * t; y += dy * t; }
  }
  dx = px - x; dy = py - y;
  return dx * dx + dy * dy;
}

// Signed distance from a point to the polygon's boundary (positive inside).
function signedDistance(x, y, rings) {
  let inside = false;
  let min = Infinity;
  for (const ring of rings) {
    for (let i = 0, n = ring.length, j = n - 1; i < n; j = i++) {
      const a = ring[i], b = ring[j];
      if ((a[1] > y) !== (b[1] > y) && x < ((b[0] - a[0]) * (y - a[1])) / (b[1] - a[1]) + a[0]) inside = !inside;
      min = Math.min(min, segmentDistanceSq(x, y, a, b));
    }
  }
  return (inside ? 1 : -1) * Math.sqrt(min);
}

// Pole of inaccessibility: the inside point farthest from any edge, found by a
// best-first search over square cells (each cell bounds what its inside can reach).
export function poleOfInaccessibility(rings, precision = 0.5) {
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  for (const [x, y] of rings[0]) {
    minX = Math.min(minX, x); minY = Math.min(minY, y);
    maxX = Math.max(maxX, x); maxY = Math.max(maxY, y);
  }
  const size = Math.min(maxX - minX, maxY - minY);
  const cell = (x, y, h) => {
    const d = signedDistance(x, y, rings);
    return { x, y, h, d, max: d + h * Math.SQRT2 };
  };
  // A start guess: the area-weighted centroid if it is inside, else the bbox centre.
  let best = cell((minX + maxX) / 2, (minY + maxY) / 2, 0);
  const c = centroid(rings[0]);
  const cc = cell(c[0], c[1], 0);
  if (cc.d > best.d) best = cc;
  if (size === 0) return [best.x, best.y, best.d];

  const queue = [];
  const push = (q) => {
    // Binary insertion keeps the most promising cell last.
    let lo = 0, hi = queue.length;
    while (lo < hi) { const mid = (lo + hi) >> 1; if (queue[mid].max < q.max) lo = mid + 1; else hi = mid; }
    queue.splice(lo, 0, q);
  };
  const h0 = size / 2;
  for (let x = minX; x < maxX; x += size) {
    for (let y = minY; y < maxY; y += size) push(cell(x + h0, y + h0, h0));
  }
  while (queue.length) {
    const q = queue.pop();
    if (q.d > best.d) best = q;
    if (q.max - best.d <= precision) continue;
    const h = q.h / 2;
    push(cell(q.x - h, q.y - h, h));
    push(cell(q.x + h, q.y - h, h));
    push(cell(q.x - h, q.y + h, h));
    push(cell(q.x + h, q.y + h, h));
  }
  return [best.x, best.y, best.d];
}

export function centroid(ring) {
  let a = 0, cx = 0, cy = 0;
  for (let i = 0, n = ring.length, j = n - 1; i < n; j = i++) {
    const f = ring[j][0] * ring[i][1] - ring[i][0] * ring[j][1];
    a += f;
    cx += (ring[j][0] + ring[i][0]) * f;
    cy += (ring[j][1] + ring[i][1]) * f;
  }
  if (a === 0) return ring[0].slice();
  return [cx / (3 * a), cy / (3 * a)];
}

// Andrew's monotone chain; returns the hull clockwise on screen (positive ringArea).
export function convexHull(points) {
  const pts = points.map((p) => [p[0], p[1]]).sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  if (pts.length < 3) return pts;
  const cross = (o, a, b) => (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
  const lower = [];
  for (const p of pts) {
    while (lower.length >= 2 && cross(lower[lower.length - 2], lower[lower.length - 1], p) <= 0) lower.pop();
    lower.push(p);
  }
  const upper = [];
  for (let i = pts.length - 1; i >= 0; i--) {
    const p = pts[i];
    while (upper.length >= 2 && cross(upper[upper.length - 2], upper[upper.length - 1], p) <= 0) upper.pop();
    upper.push(p);
  }
  const hull = lower.slice(0, -1).concat(upper.slice(0, -1));
  return ringArea(hull) < 0 ? hull.reverse() : hull;
}

// Smallest width of a convex ring (distance between the closest pair of parallel supporting lines).
export function convexWidth(hull) {
  let best = Infinity;
  for (let i = 0, n = hull.length, j = n - 1; i < n; j = i++) {
    const a = hull[j], b = hull[i];
    const len = Math.hypot(b[0] - a[0], b[1] - a[1]);
    if (len === 0) continue;
    let far = 0;
    for (const p of hull) {
      far = Math.max(far, Math.abs((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) / len);
    }
    best = Math.min(best, far);
  }
  return best === Infinity ? 0 : best;
}

// Convex ring grown outward by r (the hull of circles of radius r around its vertices).
export function growConvex(hull, r, steps = 16) {
  if (r <= 0) return hull;
  const pts = [];
  for (const [x, y] of hull) {
    for (let k = 0; k < steps; k++) {
      const t = (2 * Math.PI * k) / steps;
      // Divide by cos(pi/steps) so the polygonal circle contains the true circle.
      const rr = r / Math.cos(Math.PI / steps);
      pts.push([x + rr * Math.cos(t), y + rr * Math.sin(t)]);
    }
  }
  return convexHull(pts);
}

// Douglas-Peucker on a closed ring; keeps at least the three farthest-apart vertices.
export function simplifyRing(ring, tolerance) {
  const n = ring.length;
  if (n <= 4) return ring.slice();
  // Split the ring at vertex 0 and the vertex farthest from it.
  let far = 0, farD = -1;
  for (let i = 1; i < n; i++) {
    const d = (ring[i][0] - ring[0][0]) ** 2 + (ring[i][1] - ring[0][1]) ** 2;
    if (d > farD) { farD = d; far = i; }
  }
  const keep = new Uint8Array(n);
  keep[0] = keep[far] = 1;
  const tol2 = tolerance * tolerance;
  const stack = [[0, far], [far, n]];
  while (stack.length) {
    const [s, e] = stack.pop();
    const a = ring[s], b = ring[e % n];
    let idx = -1, maxD = tol2;
    for (let i = s + 1; i < e; i++) {
      const d = segmentDistanceSq(ring[i][0], ring[i][1], a, b);
      if (d > maxD) { maxD = d; idx = i; }
    }
    if (idx >= 0) { keep[idx] = 1; stack.push([s, idx], [idx, e]); }
  }
  const out = ring.filter((_, i) => keep[i]);
  if (out.length >= 3) return out;
  // Degenerate: fall back to the vertex most distant from the 0..far chord.
  let idx = 1, maxD = -1;
  for (let i = 1; i < n; i++) {
    if (i === far) continue;
    const d = segmentDistanceSq(ring[i][0], ring[i][1], ring[0], ring[far]);
    if (d > maxD) { maxD = d; idx = i; }
  }
  return [0, far, idx].sort((p, q) => p - q).map((i) => ring[i]);
}

// Shortest distance between two rings' vertices and edges (0 if they cross).
export function ringDistance(a, b) {
  let best = Infinity;
  for (const [ring, other] of [[a, b], [b, a]]) {
    for (const [x, y] of ring) {
      for (let i = 0, n = other.length, j = n - 1; i < n; j = i++) {
        best = Math.min(best, segmentDistanceSq(x, y, other[j], other[i]));
      }
    }
  }
  return Math.sqrt(best);
}

export function ringBounds(ring) {
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  for (const [x, y] of ring) {
    if (x < minX) minX = x;
    if (y < minY) minY = y;
    if (x > maxX) maxX = x;
    if (y > maxY) maxY = y;
  }
  return [minX, minY, maxX, maxY];
}

export function boundsGap(a, b) {
  const dx = Math.max(0, a[0] - b[2], b[0] - a[2]);
  const dy = Math.max(0, a[1] - b[3], b[1] - a[3]);
  return Math.hypot(dx, dy);
}

function orient(ax, ay, bx, by, cx, cy) {
  const v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// True when segments ab and cd cross at a point inside both (touching does not count).
export function segmentsCross(a, b, c, d) {
  const o1 = orient(a[0], a[1], b[0], b[1], c[0], c[1]);
  const o2 = orient(a[0], a[1], b[0], b[1], d[0], d[1]);
  const o3 = orient(c[0], c[1], d[0], d[1], a[0], a[1]);
  const o4 = orient(c[0], c[1], d[0], d[1], b[0], b[1]);
  return o1 * o2 < 0 && o3 * o4 < 0;
}

// All pairs of crossing segments, found through a uniform grid.
// segments: [{a:[x,y], b:[x,y], tag}] ; returns [[segA, segB], ...].
export function findCrossings(segments, cellSize = 8) {
  const grid = new Map();
  const out = [];
  segments.forEach((s, idx) => {
    const x0 = Math.floor(Math.min(s.a[0], s.b[0]) / cellSize), x1 = Math.floor(Math.max(s.a[0], s.b[0]) / cellSize);
    const y0 = Math.floor(Math.min(s.a[1], s.b[1]) / cellSize), y1 = Math.floor(Math.max(s.a[1], s.b[1]) / cellSize);
    for (let gx = x0; gx <= x1; gx++) {
      for (let gy = y0; gy <= y1; gy++) {
        const key = gx * 100000 + gy;
        let list = grid.get(key);
        if (!list) grid.set(key, (list = []));
        list.push(idx);
      }
    }
  });
  const seen = new Set();
  for (const list of grid.values()) {
    for (let i = 0; i < list.length; i++) {
      for (let j = i + 1; j < list.length; j++) {
        const p = segments[list[i]], q = segments[list[j]];
        if (segmentsCross(p.a, p.b, q.a, q.b)) {
          const key = Math.min(list[i], list[j]) * 1e7 + Math.max(list[i], list[j]);
          if (!seen.has(key)) { seen.add(key); out.push([p, q]); }
        }
      }
    }
  }
  return out;
}
