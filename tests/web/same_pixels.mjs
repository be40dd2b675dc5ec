// Whether two PNGs show the same pixels, whatever their compression (the browser's build
// stores its rows unpacked).   node same_pixels.mjs A.png B.png   exits 0 when they do.
import { readFileSync } from "node:fs";
import { decodePng } from "./support/png.mjs";

const [a, b] = process.argv.slice(2).map((path) => decodePng(readFileSync(path)));
const same = a.width === b.width && a.height === b.height && a.rgb.equals(b.rgb);
if (!same) console.log(`${process.argv[2]} and ${process.argv[3]} show different pixels`);
process.exit(same ? 0 : 1);
