// The committed content/map/world.json: sound, within budget, tap shapes apart, and up to date.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync, existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { checkWorld } from '../lib/check.mjs';
import { pointInTriangles, pointInFlatRing } from '../lib/geometry.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../..');
const file = path.join(root, 'content/map/world.json');
const text = readFileSync(file, 'utf8');
const world = JSON.parse(text);
const ids = JSON.parse(readFileSync(path.join(root, 'content/nations.json'), 'utf8')).map((n) => n.id);
const entries = Object.entries(world.nations);

function flatBounds(flat) {
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  for (let i = 0; i < flat.length; i += 2) {
    minX = Math.min(minX, flat[i]); maxX = Math.max(maxX, flat[i]);
    minY = Math.min(minY, flat[i + 1]); maxY = Math.max(maxY, flat[i + 1]);
  }
  return [minX, minY, maxX, maxY];
}

test('the committed map passes the check', () => {
  assert.deepEqual(checkWorld(world, ids), []);
});

test('size and triangle budget', () => {
  assert.ok(statSync(file).size < 3 * 1024 * 1024, 'world.json is over 3 MB');
  assert.ok(world.triangleCount >= 25000 && world.triangleCount <= 40000, `${world.triangleCount} triangles`);
});

test('each centre lies on its own land and in its own tap shape only', () => {
  for (const [id, n] of entries) {
    const [x, y] = n.center;
    for (const [other, m] of entries) {
      if (other === id) continue;
      assert.ok(!pointInTriangles(x, y, m.triangles), `${id} centre lies on ${other}'s land`);
      assert.ok(!pointInFlatRing(x, y, m.tapShape), `${id} centre lies in ${other}'s tap shape`);
    }
  }
});

test('tap shapes do not overlap and small nations get room to tap', () => {
  const boxes = entries.map(([id, n]) => [id, n.tapShape, flatBounds(n.tapShape)]);
  const [, , W, H] = world.bounds;
  const overlaps = [];
  // Sample off the 0.1 grid so points never sit exactly on a shared edge.
  for (let x = 0.37; x < W; x += 2) {
    for (let y = 0.41; y < H; y += 2) {
      const hits = boxes.filter(([, t, b]) => x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3] && pointInFlatRing(x, y, t));
      if (hits.length > 1) overlaps.push(`${hits.map((h) => h[0]).join('/')} at (${x.toFixed(1)}, ${y.toFixed(1)})`);
    }
  }
  assert.deepEqual(overlaps.slice(0, 10), []);
  for (const [id, , b] of boxes) {
    assert.ok(b[2] - b[0] >= 40 && b[3] - b[1] >= 40, `${id} tap shape is only ${(b[2] - b[0]).toFixed(1)} x ${(b[3] - b[1]).toFixed(1)}`);
  }
});

test('neighbouring land does not overlap', () => {
  // Every triangle's centroid must lie on no other nation's triangles; a grid keeps it quick.
  const cell = 10;
  const grid = new Map();
  for (const [id, n] of entries) {
    const t = n.triangles;
    for (let i = 0; i < t.length; i += 6) {
      const xs = [t[i], t[i + 2], t[i + 4]], ys = [t[i + 1], t[i + 3], t[i + 5]];
      for (let gx = Math.floor(Math.min(...xs) / cell); gx <= Math.floor(Math.max(...xs) / cell); gx++) {
        for (let gy = Math.floor(Math.min(...ys) / cell); gy <= Math.floor(Math.max(...ys) / cell); gy++) {
          const key = gx * 1000 + gy;
          if (!grid.has(key)) grid.set(key, []);
          grid.get(key).push([id, t.slice(i, i + 6)]);
        }
      }
    }
  }
  const bad = [];
  for (const [id, n] of entries) {
    const t = n.triangles;
    for (let i = 0; i < t.length; i += 6) {
      const x = (t[i] + t[i + 2] + t[i + 4]) / 3, y = (t[i + 1] + t[i + 3] + t[i + 5]) / 3;
      for (const [other, tri] of grid.get(Math.floor(x / cell) * 1000 + Math.floor(y / cell)) || []) {
        if (other !== id && pointInTriangles(x, y, tri)) bad.push(`${id}/${other} at (${x.toFixed(1)}, ${y.toFixed(1)})`);
      }
    }
  }
  assert.deepEqual(bad.slice(0, 10), []);
});

const installed = existsSync(path.join(here, '../node_modules/world-atlas/countries-50m.json'));
test('the committed map is what the generator makes', { skip: !installed && 'run npm ci in tools/mapgen to compare with a fresh build' }, async () => {
  process.env.MAPGEN_QUIET = '1';
  const { buildWorld, loadInputs, formatWorld } = await import('../generate.mjs');
  assert.ok(formatWorld(buildWorld(loadInputs())) === text, 'content/map/world.json is stale: run node generate.mjs');
});
