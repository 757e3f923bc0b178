// Geometry helpers: label placement, hulls, crossings and hole bridging on shapes with known answers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  poleOfInaccessibility, pointInPolygon, pointInFlatRing, convexHull, convexWidth, growConvex,
  ringArea, segmentsCross, findCrossings,
} from '../lib/geometry.mjs';

test('the label of a U shape sits inside one of its arms, away from the notch', () => {
  // A U: 30 wide, 30 tall, with a 10-wide notch from the top down to y = 20 (y grows down).
  const u = [[0, 0], [10, 0], [10, 20], [20, 20], [20, 0], [30, 0], [30, 30], [0, 30]];
  const [x, y, d] = poleOfInaccessibility([u], 0.01);
  assert.ok(pointInPolygon(x, y, [u]), `(${x}, ${y}) is not inside`);
  assert.ok(d >= 4.9, `only ${d} from the edge`);
  // The bbox centre (15, 15) is in the notch: the label must not be there.
  assert.ok(!(x > 10 && x < 20 && y < 20));
});

test('the label of a polygon with a hole keeps clear of the hole', () => {
  const outer = [[0, 0], [40, 0], [40, 40], [0, 40]];
  const hole = [[10, 10], [10, 30], [30, 30], [30, 10]];
  const [x, y] = poleOfInaccessibility([outer, hole], 0.01);
  assert.ok(pointInPolygon(x, y, [outer, hole]), `(${x}, ${y}) falls in the hole`);
});

test('convex hull, width and growth', () => {
  const pts = [[0, 0], [10, 0], [10, 4], [0, 4], [5, 2], [3, 1]];
  const hull = convexHull(pts);
  assert.equal(hull.length, 4);
  assert.ok(ringArea(hull) > 0, 'hull runs clockwise on screen');
  assert.equal(convexWidth(hull), 4);
  const grown = growConvex(hull, 18);
  assert.ok(convexWidth(grown) >= 40, `grown width ${convexWidth(grown)}`);
  assert.ok(convexWidth(grown) < 41);
});

test('crossing segments are found, touching ones are not', () => {
  assert.equal(segmentsCross([0, 0], [10, 10], [0, 10], [10, 0]), true);
  assert.equal(segmentsCross([0, 0], [10, 0], [10, 0], [10, 10]), false);
  assert.equal(segmentsCross([0, 0], [10, 0], [5, 0], [5, 10]), false);
  const segs = [
    { a: [0, 0], b: [100, 100], tag: 1 },
    { a: [0, 100], b: [100, 0], tag: 2 },
    { a: [200, 0], b: [300, 0], tag: 3 },
  ];
  const found = findCrossings(segs, 8);
  assert.equal(found.length, 1);
  assert.deepEqual(found[0].map((s) => s.tag).sort(), [1, 2]);
});

test('flat ring containment matches the nested form', () => {
  const ring = [[0, 0], [10, 0], [10, 10], [0, 10]];
  const flat = ring.flat();
  for (const [x, y] of [[5, 5], [11, 5], [-1, -1], [9.9, 0.1]]) {
    assert.equal(pointInFlatRing(x, y, flat), pointInPolygon(x, y, [ring]));
  }
});
