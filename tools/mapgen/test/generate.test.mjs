// Generator steps on small made-up inputs: feature assignment, antimeridian cuts, hole bridging.
import { test } from 'node:test';
import assert from 'node:assert/strict';
process.env.MAPGEN_QUIET = '1';
const { assignFeatures, cutRingAtAntimeridian, bridgeHoles, makeProjection } = await import('../generate.mjs');
const { pointInFlatRing } = await import('../lib/geometry.mjs');

const countries = {
  nations: {
    AA: [{ iso: 250, name: 'France' }, { iso: 383, name: 'Kosovo', naturalEarthName: 'Kosovo' }],
    BB: [{ iso: 578, name: 'Norway', naturalEarthName: 'Norway' }],
  },
};

test('features are matched by id, or by name where countries.json says so', () => {
  const got = assignFeatures([
    { id: '250', properties: { name: 'France' } },
    { properties: { name: 'Kosovo' } },
    { id: '578', properties: { name: 'Norway' } },
    { id: '010', properties: { name: 'Antarctica' } },
  ], countries);
  assert.deepEqual(got.map((a) => a.nation), ['AA', 'AA', 'BB']);
});

test('an unassigned feature and a nation without land are both reported', () => {
  assert.throws(() => assignFeatures([
    { id: '250', properties: { name: 'France' } },
    { id: '999', properties: { name: 'Atlantis' } },
  ], countries), (e) => /"Atlantis" \(id 999\) belongs to no nation/.test(e.message) && /BB: no Natural Earth feature/.test(e.message));
});

test('a ring across 180 degrees becomes one ring on each side, closed along the edge', () => {
  // An island from 178E to 178W, listed as Natural Earth lists such rings.
  const ring = [[178, 60], [180, 60.5], [-180, 60.5], [-178, 61], [-178, 59], [-180, 59.5], [180, 59.5], [178, 59]];
  const parts = cutRingAtAntimeridian(ring, 'test');
  assert.equal(parts.length, 2);
  for (const part of parts) {
    const lons = part.map((p) => p[0]);
    assert.ok(lons.every((l) => l >= 0) || lons.every((l) => l <= 0), `mixed sides: ${JSON.stringify(part)}`);
    for (let i = 0; i < part.length; i++) {
      assert.ok(Math.abs(part[(i + 1) % part.length][0] - part[i][0]) <= 180, 'still jumps across the map');
    }
  }
  const east = parts.find((p) => p[0][0] > 0 || p.some((q) => q[0] === 178));
  assert.ok(east.some((p) => p[0] === 180 && p[1] === 60.5) && east.some((p) => p[0] === 180 && p[1] === 59.5));
});

test('a ring that crosses 180 degrees four times is refused with its name', () => {
  const ring = [[179, 0], [-179, 0], [-179, 1], [179, 1], [179, 2], [-179, 2], [-179, 3], [179, 3]];
  assert.throws(() => cutRingAtAntimeridian(ring, 'XX: Testland'), /XX: Testland: a ring crosses the antimeridian 4 times/);
});

test('holes bridged into the outer ring still test as outside', () => {
  const outer = [[0, 0], [100, 0], [100, 100], [0, 100]];
  const holes = [[[20, 20], [20, 40], [40, 40], [40, 20]], [[60, 60], [60, 80], [80, 80], [80, 60]]];
  const flat = bridgeHoles(outer, holes, 'test').flat();
  assert.equal(pointInFlatRing(30, 30, flat), false);
  assert.equal(pointInFlatRing(70, 70, flat), false);
  assert.equal(pointInFlatRing(50, 50, flat), true);
  assert.equal(pointInFlatRing(10, 90, flat), true);
  assert.equal(pointInFlatRing(110, 50, flat), false);
});

test('the projection puts 180W at 0, 180E at 2000 and 84N at the top', () => {
  const { toMap, fromMap, height } = makeProjection();
  assert.ok(Math.abs(toMap(-180, 0)[0]) < 1e-9);
  assert.ok(Math.abs(toMap(180, 0)[0] - 2000) < 1e-9);
  assert.ok(Math.abs(toMap(0, 84)[1]) < 1e-9);
  assert.ok(Math.abs(toMap(0, -57)[1] - height) < 0.1);
  assert.ok(toMap(0, 10)[1] < toMap(0, -10)[1], 'y grows downward');
  const [lon, lat] = fromMap(...toMap(12.5, 41.9));
  assert.ok(Math.abs(lon - 12.5) < 1e-6 && Math.abs(lat - 41.9) < 1e-6);
});
