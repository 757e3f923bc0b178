// Builds content/map/world.json, the triangulated shapes of the 35 nations, from Natural Earth 1:50m countries.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { feature, mergeArcs } from 'topojson-client';
import { topology as makeTopology } from 'topojson-server';
import { presimplify } from 'topojson-simplify';
import { geoArea } from 'd3-geo';
import { geoMiller } from 'd3-geo-projection';
import earcut from 'earcut';
import {
  ringArea, polygonArea, pointInPolygon, pointInTriangles, poleOfInaccessibility, convexHull,
  convexWidth, growConvex, ringDistance, ringBounds, boundsGap, findCrossings, segmentsCross,
} from './lib/geometry.mjs';
import { checkWorld } from './lib/check.mjs';
import { difference } from './lib/clip.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const require = createRequire(import.meta.url);

export const SETTINGS = {
  projection: 'geoMiller',
  latTop: 84,
  latBottom: -57,
  width: 2000,
  // Islands smaller than this (map units squared; 240 km2 at the equator, less further out) are left out.
  minIslandArea: 0.6,
  // Whole-world triangle budget the simplification aims at.
  targetTriangles: 32000,
  // Pieces of a nation closer than this (map units) form one cluster for the tap shape.
  tapGroupGap: 25,
  // Tap shapes are at least this wide, so small nations stay easy to hit...
  tapMinWidth: 40,
  // ...and the parts around outlying islands at least this wide.
  tapMinWidthOutlying: 16,
  // Margin around the hull of small or scattered nations.
  tapMargin: 3,
  // Below this land-to-hull ratio a nation counts as scattered and gets a hull tap shape.
  tapSpreadRatio: 0.64,
  // Compact nations' tap shapes use the outline simplified this many times more coarsely.
  tapCoarseness: 25,
};

// Overseas pieces that Natural Earth draws inside another country's shape, found by location
// (lon/lat box of the piece's centre) and given to whichever nation lists that territory.
const SPLITS = [
  { feature: 250, iso: 254, name: 'French Guiana', box: [-55, 1.5, -51, 6.5] },
  { feature: 250, iso: 312, name: 'Guadeloupe', box: [-62, 15.7, -60.9, 16.7] },
  { feature: 250, iso: 474, name: 'Martinique', box: [-61.4, 14.2, -60.7, 15] },
  { feature: 250, iso: 638, name: 'Réunion', box: [55, -21.6, 56, -20.6] },
  { feature: 250, iso: 175, name: 'Mayotte', box: [44.8, -13.2, 45.5, -12.4] },
  { feature: 528, iso: 535, name: 'Bonaire, Sint Eustatius and Saba', box: [-69, 11.8, -62.8, 17.9] },
  { feature: 578, iso: 744, name: 'Svalbard and Jan Mayen', box: [10, 74, 35, 81] },
  { feature: 578, iso: 744, name: 'Svalbard and Jan Mayen', box: [-9.5, 70.5, -7.5, 71.5] },
  // Natural Earth draws Crimea with Russia (de facto); ISO 3166, which countries.json follows, has it in Ukraine.
  { feature: 643, iso: 804, name: 'Crimea', box: [32.4, 44.3, 36.7, 46.3] },
];

const ANTARCTICA = 10;

const round1 = (v) => Math.round(v * 10) / 10;

function fail(lines) {
  const list = Array.isArray(lines) ? lines : [lines];
  throw new Error(`mapgen: ${list.length} problem(s):\n  ${list.join('\n  ')}`);
}

function log(...args) {
  if (!process.env.MAPGEN_QUIET) console.log(...args);
}

export function makeProjection(s = SETTINGS) {
  const proj = geoMiller().scale(1).translate([0, 0]);
  const x0 = proj([-180, 0])[0];
  const k = s.width / (proj([180, 0])[0] - x0);
  const yTop = proj([0, s.latTop])[1];
  const height = Math.ceil((proj([0, s.latBottom])[1] - yTop) * k * 10) / 10;
  const toMap = (lon, lat) => {
    const p = proj([lon, lat]);
    return [(p[0] - x0) * k, (p[1] - yTop) * k];
  };
  const fromMap = (x, y) => proj.invert([x / k + x0, y / k + yTop]);
  return { toMap, fromMap, height };
}

// Which nation each Natural Earth feature belongs to, from countries.json.
export function assignFeatures(geometries, countries) {
  const byName = new Map();
  const byIso = new Map();
  const problems = [];
  for (const [nation, members] of Object.entries(countries.nations)) {
    for (const m of members) {
      const entry = { nation, member: m };
      if (m.naturalEarthName) {
        if (byName.has(m.naturalEarthName) && byName.get(m.naturalEarthName).nation !== nation) {
          problems.push(`Natural Earth name "${m.naturalEarthName}" is listed under ${byName.get(m.naturalEarthName).nation} and ${nation}`);
        }
        byName.set(m.naturalEarthName, entry);
      } else {
        if (byIso.has(m.iso)) problems.push(`ISO code ${m.iso} (${m.name}) is listed under ${byIso.get(m.iso).nation} and ${nation}`);
        byIso.set(m.iso, entry);
      }
    }
  }
  const assigned = [];
  for (const g of geometries) {
    const name = g.properties && g.properties.name;
    const iso = g.id === undefined ? undefined : parseInt(g.id, 10);
    if (iso === ANTARCTICA) continue;
    const hit = byName.get(name) || (iso !== undefined ? byIso.get(iso) : undefined);
    if (!hit) {
      problems.push(`Natural Earth feature "${name}" (id ${g.id === undefined ? 'none' : g.id}) belongs to no nation in countries.json`);
      continue;
    }
    assigned.push({ geometry: g, nation: hit.nation, iso: iso ?? hit.member.iso, name });
  }
  const seen = new Set(assigned.map((a) => a.nation));
  for (const nation of Object.keys(countries.nations)) {
    if (!seen.has(nation)) problems.push(`${nation}: no Natural Earth feature matches any of its countries`);
  }
  if (problems.length) fail(problems);
  return assigned;
}

// Nation holding a territory, by its ISO code in countries.json.
function nationOfIso(countries, iso) {
  for (const [nation, members] of Object.entries(countries.nations)) {
    if (members.some((m) => m.iso === iso)) return nation;
  }
  return null;
}

function openRing(ring) {
  const n = ring.length;
  if (n > 1 && ring[0][0] === ring[n - 1][0] && ring[0][1] === ring[n - 1][1]) return ring.slice(0, -1);
  return ring.slice();
}

// Latitude where the segment from e (east of the antimeridian) to w (west of it) meets it,
// taken from the point itself when that point already lies on the given side's edge.
function crossingLat(e, w, side) {
  if (side > 0 && e[0] === 180) return e[1];
  if (side < 0 && w[0] === -180) return w[1];
  const wx = w[0] + 360;
  if (wx === e[0]) return e[1];
  return e[1] + ((180 - e[0]) / (wx - e[0])) * (w[1] - e[1]);
}

// Natural Earth rings that run across 180 degrees (Chukotka, Wrangel Island, Fiji) become one
// ring on each side, closed along the map's edge.
export function cutRingAtAntimeridian(ring, label) {
  const n = ring.length;
  const jumps = [];
  for (let i = 0; i < n; i++) {
    if (Math.abs(ring[(i + 1) % n][0] - ring[i][0]) > 180) jumps.push(i);
  }
  if (!jumps.length) return [ring];
  if (jumps.length !== 2) fail(`${label}: a ring crosses the antimeridian ${jumps.length} times; only one crossing in and out is handled`);
  const chainOf = (from, to) => {
    const out = [];
    for (let i = from; ; i = (i + 1) % n) { out.push(ring[i]); if (i === to) break; }
    return out;
  };
  const seg = (i) => {
    const p = ring[i], q = ring[(i + 1) % n];
    return p[0] > 0 ? [p, q] : [q, p];
  };
  const [j0, j1] = jumps;
  return [[j0, j1], [j1, j0]].map(([jin, jout]) => {
    const chain = chainOf((jin + 1) % n, jout);
    const side = chain[0][0] > 0 ? 180 : -180;
    const latIn = crossingLat(...seg(jin), side);
    const latOut = crossingLat(...seg(jout), side);
    const out = [];
    if (!(chain[0][0] === side && chain[0][1] === latIn)) out.push([side, latIn]);
    out.push(...chain);
    const last = chain[chain.length - 1];
    if (!(last[0] === side && last[1] === latOut)) out.push([side, latOut]);
    return out;
  });
}

function cutPolygonAtAntimeridian(rings, label) {
  const outers = cutRingAtAntimeridian(rings[0], label);
  if (outers.length === 1) {
    for (const h of rings.slice(1)) if (cutRingAtAntimeridian(h, label).length > 1) fail(`${label}: a hole crosses the antimeridian`);
    return [rings];
  }
  const polys = outers.map((o) => [o]);
  for (const h of rings.slice(1)) {
    const host = polys.find((p) => pointInPolygon(h[0][0], h[0][1], [p[0]]));
    if (!host) fail(`${label}: a hole lies in neither half of a ring cut at the antimeridian`);
    host.push(h);
  }
  return polys;
}

function ringFromArcs(ringArcs, arcs) {
  const out = [];
  for (const a of ringArcs) {
    const pts = a >= 0 ? arcs[a] : arcs[~a].slice().reverse();
    for (let i = out.length ? 1 : 0; i < pts.length; i++) out.push(pts[i]);
  }
  if (out.length > 1) {
    const f = out[0], l = out[out.length - 1];
    if (f[0] === l[0] && f[1] === l[1]) out.pop();
  }
  return out;
}

function sphericalPolygonArea(ringsLL) {
  let total = 0;
  ringsLL.forEach((ring, i) => {
    let a = geoArea({ type: 'Polygon', coordinates: [[...ring, ring[0]]] });
    a = Math.min(a, 4 * Math.PI - a);
    total += i === 0 ? a : -a;
  });
  return total;
}

function roundRing(ring) {
  const out = [];
  for (const [x, y] of ring) {
    const p = [round1(x), round1(y)];
    const l = out[out.length - 1];
    if (!l || l[0] !== p[0] || l[1] !== p[1]) out.push(p);
  }
  while (out.length > 1 && out[0][0] === out[out.length - 1][0] && out[0][1] === out[out.length - 1][1]) out.pop();
  return out;
}

function orientRing(ring, outer) {
  const a = ringArea(ring);
  return (outer ? a < 0 : a > 0) ? ring.slice().reverse() : ring;
}

function triangulate(rings) {
  const flat = [];
  const holes = [];
  rings.forEach((ring, i) => {
    if (i > 0) holes.push(flat.length / 2);
    for (const [x, y] of ring) flat.push(x, y);
  });
  const idx = earcut(flat, holes.length ? holes : undefined);
  const out = [];
  for (let i = 0; i < idx.length; i += 3) {
    const a = idx[i] * 2, b = idx[i + 1] * 2, c = idx[i + 2] * 2;
    const area2 = (flat[b] - flat[a]) * (flat[c + 1] - flat[a + 1]) - (flat[b + 1] - flat[a + 1]) * (flat[c] - flat[a]);
    if (Math.abs(area2) < 1e-9) continue;
    out.push(flat[a], flat[a + 1], flat[b], flat[b + 1], flat[c], flat[c + 1]);
  }
  return out;
}

export function loadInputs() {
  const topology = JSON.parse(readFileSync(require.resolve('world-atlas/countries-50m.json'), 'utf8'));
  const countries = JSON.parse(readFileSync(path.join(root, 'content/map/countries.json'), 'utf8'));
  const nations = JSON.parse(readFileSync(path.join(root, 'content/nations.json'), 'utf8'));
  return { topology, countries, nations };
}

export function buildWorld({ topology, countries, nations }, s = SETTINGS) {
  const nationIds = nations.map((n) => n.id);
  const geometries = topology.objects.countries.geometries;
  const assigned = assignFeatures(geometries, countries);
  for (const id of nationIds) {
    if (!countries.nations[id]) fail(`${id}: listed in nations.json but has no entry in countries.json`);
  }
  for (const id of Object.keys(countries.nations)) {
    if (!nationIds.includes(id)) fail(`${id}: listed in countries.json but not in nations.json`);
  }

  const { toMap, fromMap, height } = makeProjection(s);

  // Every polygon of every feature, with split-off territories moved to their nation and rings
  // that cross the antimeridian cut in two, projected to map units.
  const pieces = [];
  const splitHits = new Set();
  for (const a of assigned) {
    const g = feature(topology, a.geometry).geometry;
    const polys = !g ? [] : g.type === 'Polygon' ? [g.coordinates] : g.type === 'MultiPolygon' ? g.coordinates : [];
    if (!polys.length) fail(`${a.nation}: feature "${a.name}" has no polygons`);
    for (const poly of polys) {
      const rings = poly.map(openRing);
      const [minLon, minLat, maxLon, maxLat] = ringBounds(rings[0]);
      const cLon = (minLon + maxLon) / 2, cLat = (minLat + maxLat) / 2;
      let nation = a.nation;
      let name = a.name;
      const rule = SPLITS.find((r) => r.feature === a.iso && cLon >= r.box[0] && cLon <= r.box[2] && cLat >= r.box[1] && cLat <= r.box[3]);
      if (rule) {
        const target = nationOfIso(countries, rule.iso);
        if (!target) fail(`${a.name}: its piece ${rule.name} (ISO ${rule.iso}) is listed under no nation in countries.json`);
        nation = target;
        name = rule.name;
        splitHits.add(rule.name);
      }
      if (maxLat < s.latBottom || minLat > s.latTop) continue;
      for (const cut of cutPolygonAtAntimeridian(rings, `${nation}: ${name}`)) {
        const xy = cut.map((r) => r.map(([lon, lat]) => toMap(lon, lat)));
        pieces.push({ nation, name, coordinates: xy.map((r) => [...r, r[0]]) });
      }
    }
  }
  for (const r of SPLITS) {
    if (!splitHits.has(r.name) && !geometries.some((g) => parseInt(g.id, 10) === r.iso)) {
      log(`note: ${r.name} is neither cut from its parent shape nor a feature of its own`);
    }
  }

  // A planar topology again, so that borders stay shared arcs through simplification.
  const planar = makeTopology({
    pieces: {
      type: 'FeatureCollection',
      features: pieces.map((p) => ({ type: 'Feature', properties: { nation: p.nation, name: p.name }, geometry: { type: 'Polygon', coordinates: p.coordinates } })),
    },
  });
  const arcsXY = planar.arcs;
  const planarGeoms = planar.objects.pieces.geometries;

  // Merge each nation's pieces along their shared arcs, then drop small islands.
  const nationPolys = {};
  for (const id of nationIds) {
    const own = planarGeoms.filter((g) => g.properties.nation === id && g.type === 'Polygon');
    if (!own.length) fail(`${id}: no land inside the latitudes ${s.latTop}N to ${-s.latBottom}S`);
    const names = [...new Set(own.map((g) => g.properties.name))];
    const merged = mergeArcs(planar, [{ type: 'MultiPolygon', arcs: own.map((g) => g.arcs) }]);
    const polys = merged.arcs.map((rings) => {
      const xy = rings.map((r) => ringFromArcs(r, arcsXY));
      const ll = xy.map((r) => r.map(([x, y]) => fromMap(x, y)));
      return { rings, area: polygonArea(xy), trueArea: sphericalPolygonArea(ll), box: ringBounds(xy[0]) };
    });
    polys.sort((p, q) => q.trueArea - p.trueArea);
    const kept = polys.filter((p, i) => i === 0 || p.area >= s.minIslandArea);
    for (const p of kept) {
      if (p.box[1] < 0 || p.box[3] > height) {
        fail(`${id}: a piece of land (${names.join(', ')}) reaches beyond the latitudes ${s.latTop}N to ${-s.latBottom}S`);
      }
    }
    nationPolys[id] = { polys: kept, dropped: polys.length - kept.length, names };
  }

  // Visvalingam weights on the planar arcs; every kept ring must survive as a real ring.
  const pre = presimplify(planar);
  const weights = pre.arcs.map((arc) => arc.map((p) => p[2]));
  const protect = (arcIdx, count) => {
    const w = weights[arcIdx];
    const order = w.map((v, i) => [v, i]).filter(([v]) => v !== Infinity).sort((p, q) => q[0] - p[0]);
    for (let i = 0; i < Math.min(count, order.length); i++) w[order[i][1]] = Infinity;
  };
  for (const id of nationIds) {
    for (const p of nationPolys[id].polys) {
      for (const ring of p.rings) {
        const distinct = new Set(ring.map((a) => (a < 0 ? ~a : a)));
        if (distinct.size === 1) protect([...distinct][0], 2);
        else if (distinct.size === 2) for (const a of distinct) protect(a, 1);
      }
    }
  }
  const build = (minWeight, factor) => {
    const simple = arcsXY.map((arc, i) => {
      const w = weights[i];
      const lim = minWeight * factor[i];
      return arc.filter((_, j) => w[j] >= lim);
    });
    let count = 0;
    const segments = [];
    const badTriangulation = [];
    const out = {};
    for (const id of nationIds) {
      const polys = [];
      for (const [src, p] of nationPolys[id].polys.entries()) {
        const rings = [];
        p.rings.forEach((ringArcs, ri) => {
          // Coordinates and the arc each segment came from, for the crossing repair.
          const pts = [];
          const src = [];
          for (const a of ringArcs) {
            const arcIdx = a < 0 ? ~a : a;
            const seq = a >= 0 ? simple[arcIdx] : simple[arcIdx].slice().reverse();
            for (let i = pts.length ? 1 : 0; i < seq.length; i++) { pts.push(seq[i]); src.push(arcIdx); }
          }
          const rounded = [];
          const rsrc = [];
          pts.forEach((q, i) => {
            const r = [round1(q[0]), round1(q[1])];
            const l = rounded[rounded.length - 1];
            if (!l || l[0] !== r[0] || l[1] !== r[1]) { rounded.push(r); rsrc.push(src[i]); }
          });
          while (rounded.length > 1 && rounded[0][0] === rounded[rounded.length - 1][0] && rounded[0][1] === rounded[rounded.length - 1][1]) {
            rounded.pop(); rsrc.pop();
          }
          if (rounded.length < 3 || Math.abs(ringArea(rounded)) < 0.01) return;
          if (ri > 0 && !rings.length) return;
          for (let i = 0; i < rounded.length; i++) {
            segments.push({ a: rounded[i], b: rounded[(i + 1) % rounded.length], arc: rsrc[(i + 1) % rounded.length], nation: id });
          }
          rings.push(orientRing(rounded, ri === 0));
        });
        if (!rings.length) continue;
        const tris = triangulate(rings);
        // Earcut gives up quietly on rings it cannot handle; the areas must agree.
        let triArea = 0;
        for (let i = 0; i < tris.length; i += 6) {
          triArea += Math.abs((tris[i + 2] - tris[i]) * (tris[i + 5] - tris[i + 1]) - (tris[i + 3] - tris[i + 1]) * (tris[i + 4] - tris[i])) / 2;
        }
        const area = polygonArea(rings);
        if (Math.abs(triArea - area) > 1e-3 * area + 0.05) {
          badTriangulation.push(`${id}: a piece of ${area.toFixed(1)} units2 near (${rings[0][0].join(', ')}) triangulates to ${triArea.toFixed(1)}`);
        }
        count += tris.length / 6;
        polys.push({ rings, tris, trueArea: p.trueArea, src });
      }
      out[id] = polys;
    }
    return { nations: out, count, segments, badTriangulation };
  };

  // Where simplified edges cross, keep more of the arcs involved and rebuild.
  const buildClean = (minWeight, label) => {
    const factor = new Float64Array(arcsXY.length).fill(1);
    let r = build(minWeight, factor);
    for (let round = 0; round < 12; round++) {
      const crossings = findCrossings(r.segments);
      if (!crossings.length) break;
      const arcs = new Set();
      for (const [p, q] of crossings) { arcs.add(p.arc); arcs.add(q.arc); }
      for (const a of arcs) factor[a] = factor[a] < 1e-3 ? 0 : factor[a] / 4;
      log(`${label} repair ${round + 1}: ${crossings.length} crossing(s) on ${arcs.size} arc(s)`);
      r = build(minWeight, factor);
    }
    const left = findCrossings(r.segments);
    if (left.length) {
      const where = left.slice(0, 10).map(([p, q]) => `${p.nation}/${q.nation} near (${p.a.join(', ')})`);
      fail([`${label}: simplified outlines still cross in ${left.length} place(s)`, ...where]);
    }
    if (r.badTriangulation.length) fail(r.badTriangulation);
    return r;
  };

  // Bisect the weight threshold (log scale) towards the triangle budget.
  const ones = new Float64Array(arcsXY.length).fill(1);
  let lo = Math.log(1e-5), hi = Math.log(50);
  let best = null;
  for (let i = 0; i < 30; i++) {
    const mid = (lo + hi) / 2;
    const r = build(Math.exp(mid), ones);
    if (!best || Math.abs(r.count - s.targetTriangles) < Math.abs(best.r.count - s.targetTriangles)) best = { w: Math.exp(mid), r };
    if (r.count > s.targetTriangles) lo = mid; else hi = mid;
  }
  const minWeight = best.w;
  const result = buildClean(minWeight, 'map');
  // The same topology much coarser, for tap shapes that still share borders.
  const coarse = buildClean(minWeight * s.tapCoarseness, 'tap shapes');

  // Per-nation output: triangles, outlines, centre, bounds.
  const world = {
    projection: s.projection,
    latitudes: [s.latTop, s.latBottom],
    bounds: [0, 0, s.width, height],
    source: 'Natural Earth 1:50m admin-0 countries (world-atlas countries-50m.json)',
    triangleCount: result.count,
    nations: {},
  };
  const shapes = {};
  for (const id of nationIds) {
    const polys = result.nations[id];
    if (!polys.length) fail(`${id}: every piece of land collapsed during simplification`);
    const main = polys.reduce((m, p) => (p.trueArea > m.trueArea ? p : m), polys[0]);
    const [cx, cy] = poleOfInaccessibility(main.rings, 0.1);
    let center = [round1(cx), round1(cy)];
    if (!pointInTriangles(center[0], center[1], main.tris)) {
      // Rounding can push a point off a sliver; fall back to a triangle's centroid.
      const t = main.tris;
      center = [round1((t[0] + t[2] + t[4]) / 3), round1((t[1] + t[3] + t[5]) / 3)];
    }
    const triangles = polys.flatMap((p) => p.tris);
    const outlines = polys.flatMap((p) => p.rings.map((r) => r.flat()));
    const all = polys.flatMap((p) => p.rings[0]);
    const coarsePolys = coarse.nations[id];
    const coarseMain = coarsePolys.find((p) => p.src === main.src);
    if (!coarseMain) fail(`${id}: its main land collapsed in the coarse outline`);
    shapes[id] = { polys: coarsePolys, main: coarseMain, center, fine: polys };
    world.nations[id] = { center, bounds: ringBounds(all), mainBounds: null, tapShape: null, outlines, triangles };
  }

  buildTapShapes(world, shapes, nationIds, s);

  // Countries all of whose land fell under the island threshold (tested at each one's largest piece).
  const largest = new Map();
  for (const p of pieces) {
    const ring = p.coordinates[0].slice(0, -1);
    const a = Math.abs(ringArea(ring));
    if (!largest.has(p.name) || largest.get(p.name).a < a) largest.set(p.name, { a, ring, nation: p.nation });
  }
  const gone = [...largest.entries()].filter(([, v]) => {
    const [x, y] = poleOfInaccessibility([v.ring], 0.05);
    return !pointInTriangles(x, y, world.nations[v.nation].triangles);
  }).map(([name, v]) => `${name} (${v.nation})`);
  if (gone.length) log(`too small to draw: ${gone.sort().join(', ')}`);

  const problems = checkWorld(world, nationIds);
  if (problems.length) fail(problems);
  for (const id of nationIds) {
    const n = nationPolys[id];
    log(`${id}: ${result.nations[id].length} piece(s), ${world.nations[id].triangles.length / 6} triangles, ${n.dropped} islet(s) left out, tap ${shapes[id].tapKind}`);
  }
  log(`total: ${result.count} triangles, weight ${minWeight.toExponential(3)}, bounds ${world.bounds.join(' ')}`);
  return world;
}

// Tap shapes, made from the coarse outlines. A nation's pieces of land fall into clusters (pieces
// chained by gaps under tapGroupGap). A compact cluster is tapped on its own outlines; a scattered
// or narrow one on its hull grown to a minimum width, less other nations' land. Nations go from
// the smallest up and each loses the tap shapes made before it, so no two tap shapes overlap.
// The parts are then joined into one ring by zero-width bridges, which the even-odd rule ignores.
function buildTapShapes(world, shapes, nationIds, s) {
  const landArea = (id) => shapes[id].polys.reduce((t, p) => t + polygonArea(p.rings), 0);
  const order = nationIds.slice().sort((a, b) => landArea(a) - landArea(b));
  const [, , W, H] = world.bounds;
  const far = 1e4;
  const frame = [[-far, -far, 0, far], [W, -far, far, far], [-far, -far, far, 0], [-far, H, far, far]]
    .map((r) => [[[r[0], r[1]], [r[2], r[1]], [r[2], r[3]], [r[0], r[3]]]]);
  const placed = [];
  for (const id of order) {
    const { polys, main, center } = shapes[id];
    const clusters = clusterPieces(polys, main, s.tapGroupGap);
    const parts = [];
    const kinds = [];
    clusters.forEach((cluster, ci) => {
      const hull = convexHull(cluster.flatMap((p) => p.rings[0]));
      const land = cluster.reduce((t, p) => t + polygonArea(p.rings), 0);
      const width = convexWidth(hull);
      // Share of the hull, less other nations' land, that is the cluster's own land.
      const foreign = foreignLand(shapes, nationIds, id, ringBounds(hull));
      const free = difference([hull], foreign).reduce((t, p) => t + polygonArea(p), 0);
      const ratio = free > 0 ? land / free : 1;
      const minWidth = ci === 0 ? s.tapMinWidth : s.tapMinWidthOutlying;
      const spread = ratio < s.tapSpreadRatio || width < minWidth;
      if (ci === 0) {
        world.nations[id].mainBounds = ringBounds(shapes[id].fine.filter((p) => cluster.some((c) => c.src === p.src)).flatMap((p) => p.rings[0]));
        kinds.push(`${spread ? 'hull' : 'outline'} (width ${width.toFixed(0)}, land/hull ${ratio.toFixed(2)})`);
      }
      const bases = spread
        ? [roundRing(growConvex(hull, Math.max(s.tapMargin, (minWidth - width) / 2)))]
        : cluster.map((p) => p.rings[0]);
      const bb = bases.map(ringBounds).reduce((a, b) => [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])]);
      const near = (list) => list.filter((poly) => boundsGap(ringBounds(poly[0]), bb) === 0);
      // Coarse outlines of neighbours share their borders, so only hulls need foreign land cut out.
      const cut = [...(spread ? foreignLand(shapes, nationIds, id, bb) : []), ...near(placed), ...near(parts), ...frame];
      let pieces;
      try {
        pieces = difference(bases, cut);
      } catch (e) {
        fail(`${id}: cutting the tap shape failed: ${e.message}`);
      }
      // Keep what still holds some of the cluster's land; slivers of sea alone are dropped.
      const marks = cluster.map((p) => [(p.tris[0] + p.tris[2] + p.tris[4]) / 3, (p.tris[1] + p.tris[3] + p.tris[5]) / 3]);
      if (ci === 0) marks.unshift(center);
      for (const pc of pieces) {
        if (marks.some(([x, y]) => pointInPolygon(x, y, pc))) parts.push(pc);
      }
    });
    if (!parts.some((pc) => pointInPolygon(center[0], center[1], pc))) fail(`${id}: its centre is left outside its tap shape`);
    const rings = parts.map((pc) => {
      const outer = orientRing(roundRing(pc[0]), true);
      const holes = pc.slice(1).map((h) => orientRing(roundRing(h), false)).filter((h) => h.length >= 3);
      return holes.length ? bridgeHoles(outer, holes, `${id} tap shape`) : outer;
    });
    const ring = joinRings(rings);
    placed.push(...parts.map((pc) => pc.map((r, i) => orientRing(r, i === 0))));
    const enclosed = parts.reduce((t, pc) => t + pc.length - 1, 0);
    shapes[id].tapKind = `${kinds[0]}, ${parts.length} part(s) in ${clusters.length} cluster(s)` +
      `${enclosed ? `, ${enclosed} enclosed piece(s) of foreign land kept out` : ''}`;
    world.nations[id].tapShape = ring.flat();
  }
}

// Clusters of pieces chained by gaps of at most gap units; the main piece's cluster comes first,
// then the others by their largest piece.
function clusterPieces(polys, main, gap) {
  const rest = polys.slice().sort((a, b) => polygonArea(b.rings) - polygonArea(a.rings));
  rest.splice(rest.indexOf(main), 1);
  rest.unshift(main);
  const clusters = [];
  while (rest.length) {
    const cluster = [rest.shift()];
    for (let grown = true; grown;) {
      grown = false;
      for (let i = rest.length - 1; i >= 0; i--) {
        const b = ringBounds(rest[i].rings[0]);
        const close = cluster.some((g) => boundsGap(ringBounds(g.rings[0]), b) <= gap && ringDistance(g.rings[0], rest[i].rings[0]) <= gap);
        if (close) { cluster.push(rest[i]); rest.splice(i, 1); grown = true; }
      }
    }
    clusters.push(cluster);
  }
  return clusters;
}

// One ring from several disjoint rings: the ring nearest to those joined so far joins next, by a
// doubled edge between their closest vertices. Under the even-odd rule a doubled edge adds nothing.
export function joinRings(rings) {
  let ring = rings[0].slice();
  const joinedBoxes = [ringBounds(rings[0])];
  const left = rings.slice(1).map((r) => ({ r, box: ringBounds(r) }));
  while (left.length) {
    let pick = 0, pickGap = Infinity;
    left.forEach((c, k) => {
      const g = Math.min(...joinedBoxes.map((b) => boundsGap(b, c.box)));
      if (g < pickGap) { pickGap = g; pick = k; }
    });
    const { r: next, box } = left.splice(pick, 1)[0];
    let best = Infinity, bi = 0, bj = 0;
    for (let i = 0; i < ring.length; i++) {
      for (let j = 0; j < next.length; j++) {
        const d = (ring[i][0] - next[j][0]) ** 2 + (ring[i][1] - next[j][1]) ** 2;
        if (d < best) { best = d; bi = i; bj = j; }
      }
    }
    ring = [...ring.slice(0, bi + 1), ...next.slice(bj), ...next.slice(0, bj + 1), ...ring.slice(bi)];
    joinedBoxes.push(box);
  }
  return ring;
}

function foreignLand(shapes, nationIds, id, bb) {
  const out = [];
  for (const other of nationIds) {
    if (other === id) continue;
    for (const p of shapes[other].polys) if (boundsGap(ringBounds(p.rings[0]), bb) === 0) out.push(p.rings);
  }
  return out;
}

// Splices each hole into the outer ring through a zero-width cut, so that a single ring still
// leaves enclosed foreign land out under an even-odd point test.
export function bridgeHoles(outer, holes, label) {
  let ring = outer.slice();
  const others = holes.slice();
  while (others.length) {
    const hole = others.shift();
    const edges = [ring, hole, ...others];
    const crossesAny = (a, b) => edges.some((r) => r.some((p, i) => segmentsCross(a, b, p, r[(i + 1) % r.length])));
    const pairs = [];
    hole.forEach((h, j) => ring.forEach((o, i) => pairs.push([(h[0] - o[0]) ** 2 + (h[1] - o[1]) ** 2, i, j])));
    pairs.sort((p, q) => p[0] - q[0]);
    let done = false;
    for (const [, i, j] of pairs) {
      const o = ring[i], h = hole[j];
      const mid = [(o[0] + h[0]) / 2, (o[1] + h[1]) / 2];
      if (crossesAny(o, h) || !pointInPolygon(mid[0], mid[1], [ring, hole, ...others])) continue;
      ring = [...ring.slice(0, i + 1), ...hole.slice(j), ...hole.slice(0, j + 1), ...ring.slice(i)];
      done = true;
      break;
    }
    // Without a clear cut a crossing bridge still works under the even-odd rule.
    if (!done) ring = [...ring.slice(0, pairs[0][1] + 1), ...hole.slice(pairs[0][2]), ...hole.slice(0, pairs[0][2] + 1), ...ring.slice(pairs[0][1])];
  }
  return ring;
}

export function formatWorld(world) {
  const head = { ...world };
  delete head.nations;
  const lines = Object.entries(world.nations).map(([id, n]) => `${JSON.stringify(id)}:${JSON.stringify(n)}`);
  const headJson = JSON.stringify(head);
  return `${headJson.slice(0, -1)},"nations":{\n${lines.join(',\n')}\n}}\n`;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    const world = buildWorld(loadInputs());
    const out = path.join(root, 'content/map/world.json');
    const text = formatWorld(world);
    writeFileSync(out, text);
    log(`wrote ${path.relative(process.cwd(), out)} (${(text.length / 1024).toFixed(0)} KiB)`);
  } catch (e) {
    console.error(e.message);
    process.exit(1);
  }
}
