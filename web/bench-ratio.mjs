// The wasm benchmarks beside the desktop's: reads the JSON reports of both runs (Google Benchmark's
// --benchmark_out) and prints, for each benchmark they share, the two median real times and their ratio.
//
// usage: node bench-ratio.mjs NATIVE.json WASM.json
import fs from 'node:fs';

function medians(file) {
  const report = JSON.parse(fs.readFileSync(file, 'utf8'));
  const found = new Map();
  for (const run of report.benchmarks) {
    const single = run.run_type !== 'aggregate';
    if (single && !found.has(run.run_name))
      found.set(run.run_name, run);
    if (run.aggregate_name === 'median')
      found.set(run.run_name, run);
  }
  return found;
}

const UNIT = {ns: 1e-9, us: 1e-6, ms: 1e-3, s: 1};
const seconds = (run) => run.real_time * UNIT[run.time_unit];
const shown = (s) => (s >= 1e-3 ? `${(s * 1e3).toFixed(2)} ms` : `${(s * 1e6).toFixed(1)} us`);

const [nativeFile, wasmFile] = process.argv.slice(2);
if (!wasmFile) {
  console.error('usage: node bench-ratio.mjs NATIVE.json WASM.json');
  process.exit(2);
}
const native = medians(nativeFile);
const wasm = medians(wasmFile);
console.log(`${'benchmark'.padEnd(52)} ${'native'.padStart(10)} ${'wasm'.padStart(10)}  wasm / native`);
for (const [name, run] of native) {
  if (!wasm.has(name))
    continue;
  const a = seconds(run);
  const b = seconds(wasm.get(name));
  console.log(`${name.padEnd(52)} ${shown(a).padStart(10)} ${shown(b).padStart(10)}  ${(b / a).toFixed(2)}`);
}
