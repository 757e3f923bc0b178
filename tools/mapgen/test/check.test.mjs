// The world-map check must reject each kind of broken map and name the nation at fault.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { checkWorld } from '../lib/check.mjs';

function square(x, y, s) {
  return [x, y, x + s, y, x + s, y + s, x, y, x + s, y + s, x, y + s];
}

function nation(x, y) {
  return {
    center: [x + 5, y + 5],
    bounds: [x, y, x + 10, y + 10],
    mainBounds: [x, y, x + 10, y + 10],
    tapShape: [x - 1, y - 1, x + 11, y - 1, x + 11, y + 11, x - 1, y + 11],
    outlines: [[x, y, x + 10, y, x + 10, y + 10, x, y + 10]],
    triangles: square(x, y, 10),
  };
}

function world() {
  return { projection: 'geoMiller', bounds: [0, 0, 100, 50], triangleCount: 4, nations: { AA: nation(10, 10), BB: nation(50, 20) } };
}

const ids = ['AA', 'BB'];

function expectProblem(w, pattern) {
  const problems = checkWorld(w, ids);
  assert.ok(problems.some((p) => pattern.test(p)), `expected ${pattern} in ${JSON.stringify(problems)}`);
}

test('a sound map has no problems', () => {
  assert.deepEqual(checkWorld(world(), ids), []);
});

test('a missing nation is named', () => {
  const w = world();
  delete w.nations.BB;
  expectProblem(w, /^BB: nation is missing/);
});

test('an empty triangle list is named', () => {
  const w = world();
  w.nations.AA.triangles = [];
  w.triangleCount = 2;
  expectProblem(w, /^AA: triangle list is empty/);
});

test('a centre off the land is caught', () => {
  const w = world();
  w.nations.BB.center = [50 + 10.5, 25];
  w.nations.BB.tapShape = [40, 10, 70, 10, 70, 40, 40, 40];
  w.nations.BB.mainBounds = [40, 10, 70, 40];
  expectProblem(w, /^BB: center \(60.5, 25\) lies outside the nation's triangles/);
});

test('NaN and null coordinates are caught', () => {
  const w = world();
  w.nations.AA.triangles[3] = NaN;
  expectProblem(w, /^AA: triangles has a non-finite coordinate at index 3/);
  const v = world();
  v.nations.BB.outlines[0][2] = null;
  expectProblem(v, /^BB: outline 0 has a non-finite coordinate/);
});

test('coordinates beyond the map bounds are caught', () => {
  const w = world();
  w.nations.BB.tapShape[2] = 100.5;
  expectProblem(w, /^BB: tapShape coordinate 100.5 at index 2 is outside the map bounds/);
  const v = world();
  v.nations.AA.triangles[1] = -0.1;
  expectProblem(v, /^AA: triangles coordinate -0.1/);
});

test('a tap shape that misses the centre is caught', () => {
  const w = world();
  w.nations.AA.tapShape = [20, 10, 30, 10, 30, 20];
  expectProblem(w, /^AA: center \(15, 15\) lies outside the tap shape/);
});

test('a wrong triangle count and unknown nations are caught', () => {
  const w = world();
  w.triangleCount = 5;
  expectProblem(w, /triangleCount 5 does not match the 4/);
  w.nations.ZZ = nation(80, 30);
  expectProblem(w, /^ZZ: nation on the map is not in nations.json/);
});
