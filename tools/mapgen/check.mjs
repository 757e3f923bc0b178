// Checks content/map/world.json (or the file given) against content/nations.json.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { checkWorld } from './lib/check.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const file = process.argv[2] || path.join(root, 'content/map/world.json');

let world;
try {
  world = JSON.parse(readFileSync(file, 'utf8'));
} catch (e) {
  console.error(`${file}: cannot be read as JSON: ${e.message}`);
  process.exit(1);
}
const ids = JSON.parse(readFileSync(path.join(root, 'content/nations.json'), 'utf8')).map((n) => n.id);
const problems = checkWorld(world, ids);
if (problems.length) {
  console.error(`${file}: ${problems.length} problem(s):\n  ${problems.join('\n  ')}`);
  process.exit(1);
}
console.log(`${file}: ${ids.length} nations, ${world.triangleCount} triangles, bounds ${world.bounds.join(' ')}: sound`);
