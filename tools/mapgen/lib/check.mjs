// Validates a generated world map; every fault names the nation it was found in.
import { pointInTriangles, pointInFlatRing } from './geometry.mjs';

function checkFlat(problems, id, what, flat, bounds) {
  if (!Array.isArray(flat)) {
    problems.push(`${id}: ${what} is not an array`);
    return false;
  }
  if (flat.length % 2 !== 0) problems.push(`${id}: ${what} has an odd number of coordinates (${flat.length})`);
  const [minX, minY, maxX, maxY] = bounds;
  for (let i = 0; i < flat.length; i++) {
    const v = flat[i];
    if (typeof v !== 'number' || !Number.isFinite(v)) {
      problems.push(`${id}: ${what} has a non-finite coordinate at index ${i} (${v})`);
      return false;
    }
    const lo = i % 2 === 0 ? minX : minY;
    const hi = i % 2 === 0 ? maxX : maxY;
    if (v < lo || v > hi) {
      problems.push(`${id}: ${what} coordinate ${v} at index ${i} is outside the map bounds [${bounds.join(', ')}]`);
      return false;
    }
  }
  return true;
}

// world: the parsed world.json; nationIds: the ids that must be present.
// Returns the list of problems (empty when the map is sound).
export function checkWorld(world, nationIds) {
  const problems = [];
  if (!world || typeof world !== 'object') return ['world map is not an object'];
  if (typeof world.projection !== 'string' || !world.projection) problems.push('projection name is missing');
  const b = world.bounds;
  if (!Array.isArray(b) || b.length !== 4 || !b.every(Number.isFinite) || b[0] !== 0 || b[1] !== 0 || !(b[2] > 0) || !(b[3] > 0)) {
    problems.push(`map bounds must be [0, 0, width, height], got ${JSON.stringify(b)}`);
    return problems;
  }
  const nations = world.nations || {};
  for (const id of nationIds) if (!(id in nations)) problems.push(`${id}: nation is missing from the map`);
  for (const id of Object.keys(nations)) if (!nationIds.includes(id)) problems.push(`${id}: nation on the map is not in nations.json`);

  let total = 0;
  for (const n of Object.values(nations)) if (Array.isArray(n.triangles)) total += n.triangles.length / 6;
  if (world.triangleCount !== total) problems.push(`triangleCount ${world.triangleCount} does not match the ${total} triangles listed`);

  for (const [id, n] of Object.entries(nations)) {
    if (!Array.isArray(n.triangles) || n.triangles.length === 0) {
      problems.push(`${id}: triangle list is empty`);
      continue;
    }
    if (n.triangles.length % 6 !== 0) problems.push(`${id}: triangle list length ${n.triangles.length} is not a multiple of 6`);
    const trisOk = checkFlat(problems, id, 'triangles', n.triangles, b);
    if (!Array.isArray(n.outlines) || n.outlines.length === 0) problems.push(`${id}: outline list is empty`);
    else n.outlines.forEach((ring, i) => {
      if (checkFlat(problems, id, `outline ${i}`, ring, b) && ring.length < 6) problems.push(`${id}: outline ${i} has fewer than 3 points`);
    });

    const c = n.center;
    const centerOk = Array.isArray(c) && c.length === 2 && checkFlat(problems, id, 'center', c, b);
    if (!Array.isArray(c) || c.length !== 2) problems.push(`${id}: center must be [x, y], got ${JSON.stringify(c)}`);
    else if (centerOk && trisOk && !pointInTriangles(c[0], c[1], n.triangles)) {
      problems.push(`${id}: center (${c[0]}, ${c[1]}) lies outside the nation's triangles`);
    }

    const nb = n.bounds;
    if (!Array.isArray(nb) || nb.length !== 4 || !checkFlat(problems, id, 'bounds', nb, b)) {
      if (!Array.isArray(nb) || nb.length !== 4) problems.push(`${id}: bounds must be [minX, minY, maxX, maxY]`);
    } else if (trisOk) {
      let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
      for (let i = 0; i < n.triangles.length; i += 2) {
        minX = Math.min(minX, n.triangles[i]); maxX = Math.max(maxX, n.triangles[i]);
        minY = Math.min(minY, n.triangles[i + 1]); maxY = Math.max(maxY, n.triangles[i + 1]);
      }
      if (minX < nb[0] || minY < nb[1] || maxX > nb[2] || maxY > nb[3]) {
        problems.push(`${id}: triangles reach outside the nation's bounds [${nb.join(', ')}]`);
      }
    }

    const mb = n.mainBounds;
    if (!Array.isArray(mb) || mb.length !== 4) problems.push(`${id}: mainBounds must be [minX, minY, maxX, maxY]`);
    else if (checkFlat(problems, id, 'mainBounds', mb, b) && centerOk && (c[0] < mb[0] || c[0] > mb[2] || c[1] < mb[1] || c[1] > mb[3])) {
      problems.push(`${id}: center (${c[0]}, ${c[1]}) lies outside its mainBounds`);
    }

    const t = n.tapShape;
    if (!Array.isArray(t) || t.length < 6) problems.push(`${id}: tap shape needs at least 3 points`);
    else if (checkFlat(problems, id, 'tapShape', t, b) && centerOk && !pointInFlatRing(c[0], c[1], t)) {
      problems.push(`${id}: center (${c[0]}, ${c[1]}) lies outside the tap shape`);
    }
  }
  return problems;
}
