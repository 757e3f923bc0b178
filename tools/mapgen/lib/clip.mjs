// Polygon difference on the map's 0.1-unit grid, with Clipper's integer arithmetic for robustness.
import ClipperLib from 'clipper-lib';

const SCALE = 10;

const toPath = (ring) => ring.map(([x, y]) => ({ X: Math.round(x * SCALE), Y: Math.round(y * SCALE) }));
const fromPath = (path) => path.map((p) => [p.X / SCALE, p.Y / SCALE]);

// subject: rings of one polygon; cuts: polygons (arrays of rings, holes wound against their outer).
// Returns the pieces left as polygons [outer, ...holes].
export function difference(subject, cuts) {
  const c = new ClipperLib.Clipper();
  c.AddPaths(subject.map(toPath), ClipperLib.PolyType.ptSubject, true);
  for (const poly of cuts) c.AddPaths(poly.map(toPath), ClipperLib.PolyType.ptClip, true);
  const tree = new ClipperLib.PolyTree();
  const ok = c.Execute(ClipperLib.ClipType.ctDifference, tree, ClipperLib.PolyFillType.pftNonZero, ClipperLib.PolyFillType.pftNonZero);
  if (!ok) throw new Error('Clipper could not compute the difference');
  const out = [];
  const walk = (node) => {
    for (const child of node.Childs()) {
      if (!child.IsHole()) {
        out.push([fromPath(child.Contour()), ...child.Childs().map((h) => fromPath(h.Contour()))]);
        for (const h of child.Childs()) walk(h);
      }
    }
  };
  walk(tree);
  return out;
}
