// Renders content/map/world.json to an SVG for eyeballing: land fills, borders, tap shapes, centres.
// node preview.mjs [--out /tmp/world.svg] [--view x,y,w,h] [--no-taps] [--triangles]
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

function args(argv) {
  const o = { out: '/tmp/world.svg', view: null, taps: true, triangles: false, world: path.join(root, 'content/map/world.json') };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--out') o.out = argv[++i];
    else if (a === '--view') o.view = argv[++i].split(',').map(Number);
    else if (a === '--no-taps') o.taps = false;
    else if (a === '--triangles') o.triangles = true;
    else if (a === '--world') o.world = argv[++i];
    else throw new Error(`unknown option ${a}`);
  }
  return o;
}

const opt = args(process.argv.slice(2));
const world = JSON.parse(readFileSync(opt.world, 'utf8'));
const nations = JSON.parse(readFileSync(path.join(root, 'content/nations.json'), 'utf8'));
const colours = Object.fromEntries(nations.map((n) => [n.id, n.colors.default]));
const [, , W, H] = world.bounds;
const view = opt.view || [0, 0, W, H];
const unit = view[2] / 2000; // stroke widths follow the zoom

const ringPath = (flat) => {
  let d = `M${flat[0]} ${flat[1]}`;
  for (let i = 2; i < flat.length; i += 2) d += `L${flat[i]} ${flat[i + 1]}`;
  return `${d}Z`;
};

const parts = [];
parts.push(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="${view.join(' ')}" width="${view[2]}" height="${view[3]}">`);
parts.push(`<rect x="${view[0]}" y="${view[1]}" width="${view[2]}" height="${view[3]}" fill="#9cc3d5"/>`);
parts.push(`<rect x="0" y="0" width="${W}" height="${H}" fill="none" stroke="#000" stroke-width="${unit}"/>`);
for (const [id, n] of Object.entries(world.nations)) {
  const c = colours[id] || '#ccc';
  let d = '';
  const t = n.triangles;
  for (let i = 0; i < t.length; i += 6) d += `M${t[i]} ${t[i + 1]}L${t[i + 2]} ${t[i + 3]}L${t[i + 4]} ${t[i + 5]}Z`;
  // A stroke in the fill colour hides the hairlines between neighbouring triangles.
  const edge = opt.triangles ? `stroke="#0003" stroke-width="${0.1 * unit}"` : `stroke="${c}" stroke-width="${0.3 * unit}"`;
  parts.push(`<path d="${d}" fill="${c}" ${edge}/>`);
}
for (const [, n] of Object.entries(world.nations)) {
  parts.push(`<path d="${n.outlines.map(ringPath).join('')}" fill="none" stroke="#333" stroke-width="${0.4 * unit}" stroke-linejoin="round"/>`);
}
if (opt.taps) {
  for (const [, n] of Object.entries(world.nations)) {
    // Filled under the even-odd rule, as the game tests it: the zero-width bridges between parts vanish.
    parts.push(`<path d="${ringPath(n.tapShape)}" fill="#c0392b" fill-opacity="0.18" fill-rule="evenodd" stroke="none"/>`);
  }
}
for (const [id, n] of Object.entries(world.nations)) {
  const [x, y] = n.center;
  parts.push(`<circle cx="${x}" cy="${y}" r="${2.5 * unit}" fill="#000"/>`);
  parts.push(`<text x="${x + 3 * unit}" y="${y - 3 * unit}" font-family="sans-serif" font-size="${12 * unit}" font-weight="bold" fill="#000">${id}</text>`);
}
parts.push('</svg>');
writeFileSync(opt.out, parts.join('\n'));
console.log(`wrote ${opt.out}`);
